// The assessment report: time until the preview shows its first page (the whole report laid out,
// each page recorded and drawn onto an A4 page at 96 dpi, as the preview takes every page when it
// opens) and the time to show one page again when turning pages, for a record of 60 topics over 3
// scales and one of 2,000 topics over 4 scales. The baseline draws the same texts and frames
// straight onto the page with QPainter. Prints medians and ratios.
#include "bench/BenchTiming.h"
#include "core_module/report/ReportFonts.h"
#include "core_module/report/ReportPrinter.h"
#include "core_module/report/tests/ReportFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace core;

namespace {

// A4 at 96 dpi inside half-inch margins.
constexpr int kPrintableWidth = 698;
constexpr int kPrintableHeight = 1027;
constexpr int kMargin = 48;

QStringList TopicTexts(int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << QStringLiteral("第%1题：最近两周内，做事时提不起劲或没有兴趣，感到心情低落、沮丧或绝望的频率").arg(i);
    return texts;
}

const QString kSummary = QStringLiteral("总分提示中度症状，建议结合临床访谈进一步评估，并在两周后复查。").repeated(3);

void AddScales(CReportPrinter &printer, int scales, int topicsPerScale)
{
    for (int s = 0; s < scales; ++s)
        printer.GetReportRoot().AddChild(
            MakeScaleReport(QStringLiteral("量表%1").arg(s + 1), TopicTexts(topicsPerScale), kSummary));
}

// The same report drawn straight with QPainter in the report's fonts: a pass that measures each
// row, starts a new page where it does not fit and draws it, keeping for each page only its
// texts and where they go; a page shown again is drawn from those texts.
class DirectReport
{
public:
    DirectReport(int scales, int topicsPerScale) : m_scales(scales), m_topics(TopicTexts(topicsPerScale)) { }

    // Draws every page onto the image in turn; returns the page count.
    int DrawAll(QImage &image)
    {
        m_pages.assign(1, {});
        QPainter painter(&image);
        const QFont text = MakeReportFont(16, 400);
        const QFont title = MakeReportFont(24, 400);
        int y = kMargin;
        const int bottom = kMargin + kPrintableHeight;
        const int edges[5] = {kMargin, kMargin + 40, kMargin + 40 + 2 * kPrintableWidth / 3,
                              kMargin + kPrintableWidth - 40, kMargin + kPrintableWidth};
        auto newPage = [&] {
            m_pages.emplace_back();
            image.fill(Qt::white);
            y = kMargin;
        };
        auto draw = [&](const QFont &font, const QRect &rect, int flags, const QString &string) {
            painter.setFont(font);
            painter.drawText(rect, flags, string);
            m_pages.back().push_back({&font == &title, rect, flags, string});
        };
        auto row = [&](const QString(&cells)[4]) {
            painter.setFont(text);
            int h = 0;
            for (int c = 0; c < 4; ++c)
                h = std::max(h,
                             painter
                                 .boundingRect(QRect(edges[c] + 3, 0, edges[c + 1] - edges[c] - 3, 1000),
                                               Qt::TextWordWrap, cells[c])
                                 .height());
            h += 6;
            if (y + h >= bottom)
                newPage();
            for (int c = 0; c < 4; ++c) {
                draw(text, QRect(edges[c] + 3, y + 3, edges[c + 1] - edges[c] - 3, h - 3),
                     (c == 1 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::TextWordWrap, cells[c]);
                painter.drawRect(edges[c], y, edges[c + 1] - edges[c], h);
            }
            y += h;
        };
        for (int s = 0; s < m_scales; ++s) {
            y += 40;
            painter.setFont(title);
            const QString name = QStringLiteral("量表%1").arg(s + 1);
            const int titleHeight = painter.boundingRect(QRect(kMargin, y, kPrintableWidth, 1000), 0, name).height();
            draw(title, QRect(kMargin, y, kPrintableWidth, titleHeight), 0, name);
            y += titleHeight + 5;
            row({QStringLiteral("编号"), QStringLiteral("评测项目"), QStringLiteral("评测结果"),
                 QStringLiteral("得分")});
            for (int t = 0; t < m_topics.size(); ++t)
                row({QString::number(t + 1), m_topics[t], QStringLiteral("有时"), QStringLiteral("2")});
            painter.setFont(text);
            const QString analysis = QStringLiteral("评测分析:\n\t") + kSummary;
            const int h =
                painter.boundingRect(QRect(kMargin + 2, y, kPrintableWidth - 3, 1000), Qt::TextWordWrap, analysis)
                    .height()
                + 7;
            if (y + h >= bottom)
                newPage();
            draw(text, QRect(kMargin + 2, y + 4, kPrintableWidth - 3, h), Qt::TextWordWrap, analysis);
            painter.drawRect(kMargin, y, kPrintableWidth, h);
            y += h;
        }
        return static_cast<int>(m_pages.size());
    }

    // Draws one page (from 1) again from its texts.
    void DrawPage(QImage &image, int page)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        const QFont text = MakeReportFont(16, 400);
        const QFont title = MakeReportFont(24, 400);
        for (const Placed &placed : m_pages[std::size_t(page - 1)]) {
            painter.setFont(placed.title ? title : text);
            painter.drawText(placed.rect, placed.flags, placed.text);
            painter.drawRect(placed.rect.adjusted(-3, -3, 0, 0));
        }
    }

private:
    struct Placed
    {
        bool title;
        QRect rect;
        int flags;
        QString text;
    };

    int m_scales;
    QStringList m_topics;
    std::vector<std::vector<Placed>> m_pages;
};

void Run(const char *name, int scales, int topicsPerScale)
{
    const int topics = scales * topicsPerScale;
    LayoutDevice device(kPrintableWidth, kPrintableHeight);
    QImage baselinePage(kPrintableWidth + 2 * kMargin, kPrintableHeight + 2 * kMargin, QImage::Format_RGB32);
    baselinePage.fill(Qt::white);
    DirectReport direct(scales, topicsPerScale);

    // The preview opens once every page is laid out, recorded and drawn onto its page.
    long long pages = 0;
    long long directPages = 0;
    const auto [firstMs, directFirstMs] = AlternatedMediansMs(
        [&] {
            CReportPrinter printer;
            AddScales(printer, scales, topicsPerScale);
            device.layOut(printer);
            for (int page = 2; page <= printer.GetPageCount(); ++page) {
                device.info()->m_nCurPage = static_cast<unsigned int>(page);
                printer.OnPrint(device.dc(), device.info());
            }
            return static_cast<long long>(printer.GetPageCount());
        },
        [&] { return static_cast<long long>(direct.DrawAll(baselinePage)); }, pages, directPages);

    // Turning pages: one laid-out page replayed, against one page drawn afresh.
    CReportPrinter printer;
    AddScales(printer, scales, topicsPerScale);
    device.layOut(printer);
    const int pageCount = printer.GetPageCount();
    long long replayed = 0;
    long long drawn = 0;
    const auto [replayMs, directReplayMs] = AlternatedMediansMs(
        [&] {
            for (int page = 1; page <= pageCount; ++page) {
                device.info()->m_nCurPage = static_cast<unsigned int>(page);
                printer.OnPrint(device.dc(), device.info());
            }
            return static_cast<long long>(pageCount);
        },
        [&] {
            for (int page = 1; page <= directPages; ++page)
                direct.DrawPage(baselinePage, page);
            return static_cast<long long>(directPages);
        },
        replayed, drawn);

    std::printf("%s: %d topics over %d scales, %lld pages (baseline %lld pages)\n", name, topics, scales, pages,
                directPages);
    std::printf(
        "  preview ready (layout, record and show every page)     : %8.2f ms   baseline %8.2f ms   ratio %.2f\n",
        firstMs, directFirstMs, firstMs / directFirstMs);
    std::printf("  per topic:                                               %8.4f ms   baseline %8.4f ms\n",
                firstMs / topics, directFirstMs / topics);
    const double replayPerPage = replayMs / pageCount;
    const double directPerPage = directReplayMs / double(directPages);
    std::printf(
        "  one page shown again when turning pages:                 %8.3f ms   baseline %8.3f ms   ratio %.2f\n",
        replayPerPage, directPerPage, replayPerPage / directPerPage);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("median of %d alternated rounds\n", kBenchRounds);
    Run("60-topic record", 3, 20);
    Run("2,000-topic record", 4, 500);
    return 0;
}
