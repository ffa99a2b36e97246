// The assessment report printed to PDF on A4 (laid out for the print job and every page drawn into
// the file), and the print preview to its first page shown, for a record of 60 topics over 3 scales
// and one of 200 topics over 4 scales, each scale with an analysis text of several lines, the
// patient's diagnosis texts on the first page and the signature at the end. The preview is the
// module's: the print service of the build's program folder (libOstrel.so) bound as the module
// binds it, and its preview frame opened, shown maximised and painted, from the service bound to
// the frame's first page painted. The baseline is the same report drawn with Qt alone: each text
// laid out once into a QTextLayout, which gives its height and is kept and drawn with QPainter, as
// the module keeps each text's layout from its measuring to its drawing; with the same frames,
// page breaks and page bands, into a QPdfWriter, and into the pages of a bare QPrintPreviewWidget
// shown maximised with the same view (one page, fit in view). The program checks first that both
// PDF files have the same page count and text. Prints medians and ratios.
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/PatientExData.h"
#include "core_module/report/PrintService.h"
#include "core_module/report/ReportFonts.h"
#include "core_module/report/ReportPrinter.h"
#include "core_module/report/ReportTextLayout.h"
#include "core_module/report/ReportTexts.h"
#include "core_module/report/testsupport/ReportFixture.h"
#include "tests/support/PdfFiles.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

using namespace core;

namespace {

// Each step takes tens of milliseconds: more rounds than the benchmarks' usual steady the medians.
constexpr int kRounds = 3 * kBenchRounds;

// What both reports show.
struct Scale
{
    QString name;
    QStringList topics;
    QStringList options;
    QStringList scores;
    QString analysis;
};

struct Content
{
    CReportPatient patient;
    std::vector<Scale> scales;
};

Content MakeContent(int scaleCount, int topicsPerScale)
{
    Content content;
    content.patient.patient.PatientName = QStringLiteral("张三");
    content.patient.patient.PatientNumber = QStringLiteral("2026121700001");
    content.patient.patient.Career = QStringLiteral("教师");
    content.patient.hasRecord = true;
    content.patient.record.Department = QStringLiteral("心理科");
    content.patient.record.Doctor = QStringLiteral("李医生");
    content.patient.diagnosis.insert(kDiagnosisKey, QStringLiteral("中度抑郁发作\n伴焦虑症状，睡眠差"));
    content.patient.diagnosis.insert(
        kDoctorAdviceKey, QStringLiteral("规律作息，两周后复诊。\n如有自伤念头，立即就诊或拨打心理援助热线。"));
    static const QString clause = QStringLiteral("最近两周内，做事时提不起劲或没有兴趣，感到心情低落、沮丧或绝望");
    static const QString options[] = {QStringLiteral("完全不会"), QStringLiteral("好几天"),
                                      QStringLiteral("一半以上的天数"), QStringLiteral("几乎每天")};
    for (int s = 0; s < scaleCount; ++s) {
        Scale scale;
        scale.name = QStringLiteral("量表%1 抑郁-焦虑-压力评估").arg(s + 1);
        for (int t = 0; t < topicsPerScale; ++t) {
            scale.topics << QStringLiteral("第%1题：").arg(t + 1) + clause.left(8 + (t * 7) % 24)
                    + (t % 5 == 0 ? clause : QString());
            scale.options << options[t % 4];
            scale.scores << QStringLiteral("2");
        }
        QStringList lines;
        for (int l = 0; l < 8; ++l)
            lines << QStringLiteral("分量表%1 得分:%2").arg(l + 1).arg(l * 3 + s)
                    + QStringLiteral("，提示症状需结合临床访谈进一步评估").repeated(l % 3);
        scale.analysis = lines.join(QLatin1Char('\n'));
        content.scales.push_back(scale);
    }
    return content;
}

void FillPrinter(CReportPrinter &printer, const Content &content)
{
    printer.SetPatient(content.patient);
    for (const Scale &scale : content.scales) {
        CReportItem_root *root = MakeScaleReport(scale.name, scale.topics, scale.analysis, scale.options);
        printer.GetReportRoot().AddChild(root);
    }
}

int PrintProject(CReportPrinter &printer, const QString &path)
{
    PrintReportToPdf(printer, PrinterPaper(QPageSize::A4, QPageLayout::Portrait), path);
    return printer.GetPageCount();
}

// One text of the baseline laid out once into lines, as QPainter::drawText lays it out in a
// rectangle of that width with those flags: a line break starts a new line (a blank with
// Qt::TextSingleLine), Qt::TextWordWrap breaks a line that is too wide between words or else
// between characters, a tab or carriage return is a blank, and each line starts on a whole pixel
// below the font's leading. The layout gives the text's height and where its lines start, and is
// then drawn as it is, in its rectangle as the alignment flags say.
class LaidOutText
{
public:
    LaidOutText(const QString &text, const QFont &font, int width, int flags)
        : m_layout(ShownText(text, flags & Qt::TextSingleLine), font), m_flags(flags)
    {
        QTextOption option;
        option.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                      : QTextOption::ManualWrap);
        option.setAlignment((flags & Qt::AlignRight)         ? Qt::AlignRight
                                : (flags & Qt::AlignHCenter) ? Qt::AlignHCenter
                                                             : Qt::AlignLeft);
        m_layout.setTextOption(option);
        // The glyphs are kept from the layout for the drawing.
        m_layout.setCacheEnabled(true);
        const qreal leading = QFontMetricsF(font).leading();
        qreal y = 0;
        m_layout.beginLayout();
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(width);
            y = std::ceil(y + leading);
            line.setPosition(QPointF(0, y));
            y += line.ascent() + line.descent();
            m_lineBottoms.push_back(int(std::ceil(y)));
        }
        m_layout.endLayout();
    }

    int Height() const { return m_lineBottoms.empty() ? 0 : m_lineBottoms.back(); }
    int LineCount() const { return int(m_lineBottoms.size()); }
    // How many of the first lines end no lower than room below the top.
    int LinesFitting(int room) const
    {
        int lines = 0;
        while (lines < LineCount() && m_lineBottoms[std::size_t(lines)] <= room)
            ++lines;
        return lines;
    }
    // Where the line starts in the text (the text's length past the last line).
    qsizetype TextStart(int line) const
    {
        return line < LineCount() ? m_layout.lineAt(line).textStart() : m_layout.text().size();
    }

    // Draws the first lines into the rectangle with the painter's pen.
    void Draw(QPainter *painter, const QRect &rect, int lines) const
    {
        qreal top = rect.top();
        if (m_flags & Qt::AlignBottom)
            top += rect.height() - Height();
        else if (m_flags & Qt::AlignVCenter)
            top += (rect.height() - Height()) / 2.0;
        for (int line = 0; line < lines; ++line)
            m_layout.lineAt(line).draw(painter, QPointF(rect.left(), top));
    }

private:
    QTextLayout m_layout;
    int m_flags;
    // The bottom of each line below the top, rounded up to whole pixels.
    std::vector<int> m_lineBottoms;
};

// The baseline: the report drawn straight onto the pages of a paint device, in page pixels of 96
// per inch inside half-inch margins. Each text is laid out once, in a pass that counts the pages
// for the footers, and the drawing pass draws the layouts that pass kept; the page bands, drawn
// only then, are laid out as they are drawn. An analysis text that does not fit draws the lines
// of its layout that do.
class DirectReport
{
public:
    explicit DirectReport(const Content &content) : m_content(content) { }

    // Draws every page into the device (a PDF writer or a printer); returns the page count.
    int Draw(QPagedPaintDevice &device, QPainter &painter, const QSize &drawSize)
    {
        m_device = &device;
        m_painter = &painter;
        m_pageWidth = int(float(drawSize.width()) / float(device.logicalDpiX()) * 96);
        m_pageHeight = int(float(drawSize.height()) / float(device.logicalDpiY()) * 96);
        painter.scale(double(drawSize.width()) / m_pageWidth, double(drawSize.height()) / m_pageHeight);
        m_left = 48;
        m_right = m_pageWidth - 48;
        m_top = 48;
        m_bottom = m_pageHeight - 48;
        m_pages = 1;
        m_time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The page count of the bands is known at the end: a first pass lays the texts out and
        // counts the pages, the second draws.
        m_drawing = false;
        m_texts.clear();
        Run();
        m_nextText = 0;
        const int pages = m_pages;
        m_total = pages;
        m_drawing = true;
        m_pages = 1;
        Run();
        return pages;
    }

private:
    QRect Rect(int left, int top, int right, int bottom) const { return QRect(left, top, right - left, bottom - top); }

    // Lays a text out between left and right in the counting pass and keeps it; the drawing pass
    // takes the same layouts in the same order again.
    const LaidOutText &Lay(const QFont &font, int left, int right, int flags, const QString &text)
    {
        if (m_drawing)
            return m_texts[m_nextText++];
        return m_texts.emplace_back(text, font, right - left, flags);
    }
    // Draws the laid-out text (its first lines, or all) in the drawing pass.
    void Text(const LaidOutText &text, const QRect &rect, int lines = -1)
    {
        if (m_drawing)
            text.Draw(m_painter, rect, lines < 0 ? text.LineCount() : lines);
    }
    void Frame(const QRect &rect)
    {
        if (m_drawing)
            m_painter->drawRect(rect);
    }
    void Rule(int y)
    {
        if (!m_drawing)
            return;
        m_painter->setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
        m_painter->drawLine(m_left, y, m_right, y);
        m_painter->setPen(Qt::black);
    }

    // A band text, laid out and drawn in the drawing pass.
    void BandText(const QRect &band, int flags, const QString &text, const QColor &color = Qt::black)
    {
        if (!m_drawing)
            return;
        const LaidOutText laid(text, m_bandFont, band.width(), Qt::TextSingleLine | flags);
        m_painter->setPen(color);
        laid.Draw(m_painter, band, laid.LineCount());
        m_painter->setPen(Qt::black);
    }
    void Bands()
    {
        const int left = m_left / 3;
        const int right = m_pageWidth - (m_pageWidth - m_right) / 3;
        const QRect header = Rect(left, m_top / 3, right, m_top);
        const QRect footer = Rect(left, m_bottom, right, m_pageHeight - (m_pageHeight - m_bottom) / 3);
        const QColor grey(80, 80, 80);
        const CReportPatient &patient = m_content.patient;
        BandText(header, 0, QString());
        BandText(header, Qt::AlignRight,
                 kBandPatientFormat.arg(patient.patient.PatientName, patient.patient.PatientNumber));
        BandText(footer, Qt::AlignRight | Qt::AlignBottom, kBandMaker, grey);
        BandText(footer, Qt::AlignBottom, kBandPrintTimeFormat.arg(m_time), grey);
        BandText(footer, Qt::AlignHCenter | Qt::AlignVCenter, kBandPageFormat.arg(m_pages).arg(m_total));
    }

    void NewPage()
    {
        Bands();
        if (m_drawing)
            m_device->newPage();
        ++m_pages;
        m_y = m_top;
        m_fresh = true;
    }

    // A text across the printable width at y; returns its height.
    int Line(const QFont &font, int flags, const QString &text)
    {
        const LaidOutText &laid = Lay(font, m_left, m_right, flags, text);
        Text(laid, Rect(m_left, m_y, m_right, m_y + laid.Height()));
        return laid.Height();
    }

    void FirstPage()
    {
        const CReportPatient &patient = m_content.patient;
        int h = Line(m_titleFont, Qt::AlignHCenter, kReportTitleFormat.arg(QString()));
        m_y += h + h / 5;
        m_y +=
            Line(m_textFont, 0, kPatientLineFormat.arg(patient.patient.PatientName, patient.patient.PatientNumber)) + 3;
        Rule(m_y);
        m_y += 5;
        m_y += Line(m_textFont, 0,
                    kPersonLineFormat.arg(GetSexText(patient.patient), QString::number(GetAge(patient.patient)),
                                          patient.patient.Career))
            + 3;
        const QDate assessed = DateTimeFromFileTime(patient.record.AssessmentTime).date();
        m_y += Line(m_textFont, 0,
                    kRequestLineFormat.arg(
                        patient.record.Department, patient.record.Doctor,
                        QString::asprintf("%04d-%02d-%02d", assessed.year(), assessed.month(), assessed.day())))
            + 3;
        m_y += 5;
        m_y += Line(m_headingFont, 0, kSummaryHeading) + 3;
        m_y += Line(m_textFont, Qt::TextWordWrap, kDiagnosisPrefix + patient.diagnosis.value(kDiagnosisKey)) + 3;
        m_y += Line(m_textFont, Qt::TextWordWrap, kDoctorAdvicePrefix + patient.diagnosis.value(kDoctorAdviceKey)) + 3;
        m_fresh = false;
    }

    // A table row's four cells laid out, and its height.
    struct Row
    {
        const LaidOutText *cells[4];
        int height;
    };

    // Title and header; false where they go to the next page.
    bool Title(const Scale &scale)
    {
        int y = m_y + 40;
        const LaidOutText &title = Lay(m_titleFont24, m_left, m_right, 0, scale.name);
        const int headerTop = y + title.Height() + 5;
        const QString cells[4] = {kTopicNumberHeading, kTopicItemHeading, kTopicResultHeading, kTopicScoreHeading};
        const int flags[4] = {Qt::AlignHCenter | Qt::TextSingleLine, Qt::AlignHCenter | Qt::TextWordWrap,
                              Qt::AlignHCenter | Qt::TextWordWrap, Qt::AlignHCenter | Qt::TextSingleLine};
        const Row header = LayRow(cells, flags);
        if (headerTop + header.height + 20 >= m_bottom && !m_fresh)
            return false;
        Text(title, Rect(m_left, y, m_right, y + title.Height()));
        DrawRow(headerTop, header);
        m_y = headerTop + header.height;
        return true;
    }

    int Edge(int cell) const
    {
        const int width = m_right - m_left;
        const int edges[5] = {m_left, m_left + 40, m_left + 40 + (2 * width) / 3, m_right - 40, m_right};
        return edges[cell];
    }
    Row LayRow(const QString (&cells)[4], const int (&flags)[4])
    {
        Row row{{}, 0};
        int tallest = 0;
        for (int c = 0; c < 4; ++c) {
            row.cells[c] = &Lay(m_textFont, Edge(c) + 3, Edge(c + 1), flags[c], cells[c]);
            tallest = std::max(tallest, row.cells[c]->Height());
        }
        row.height = tallest + 6;
        return row;
    }
    void DrawRow(int top, const Row &row)
    {
        for (int c = 0; c < 4; ++c)
            Text(*row.cells[c], Rect(Edge(c) + 3, top + 3, Edge(c + 1), top + row.height));
        for (int c = 0; c < 4; ++c)
            Frame(Rect(Edge(c), top, Edge(c + 1), top + row.height));
    }

    // The analysis text: whole where it fits, else the lines that fit and the rest on the next page.
    bool Analysis(const Scale &scale)
    {
        const QString text = kAnalysisPrefix + scale.analysis;
        const LaidOutText &laid = Lay(m_textFont, m_left + 2, m_right - 1, Qt::TextWordWrap, text);
        const int h = laid.Height();
        if (m_y + h <= m_bottom) {
            if (m_y + h + 7 >= m_bottom && !m_fresh)
                return false;
            Text(laid, Rect(m_left + 2, m_y + 4, m_right - 1, m_y + 4 + h));
            Frame(Rect(m_left, m_y, m_right, m_y + h + 7));
            m_y += h + 7;
            m_fresh = false;
            return true;
        }
        const int kept = laid.LinesFitting(m_bottom - m_y - 1);
        Text(laid, Rect(m_left + 2, m_y + 1, m_right - 1, m_bottom), kept);
        Frame(Rect(m_left, m_y, m_right, m_bottom));
        const QString rest = text.mid(laid.TextStart(kept));
        NewPage();
        const LaidOutText &restLaid = Lay(m_textFont, m_left, m_right, Qt::TextWordWrap, rest);
        const int restHeight = restLaid.Height();
        Text(restLaid, Rect(m_left, m_top, m_right, m_top + restHeight));
        Frame(Rect(m_left, m_top, m_right, m_top + restHeight));
        m_y = m_top + restHeight;
        m_fresh = false;
        return true;
    }

    void Signature()
    {
        int top = m_y + 50;
        const QString text = kSignatureText + QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
        const int mid = (m_left + m_right) / 2;
        const LaidOutText &laid = Lay(m_textFont, mid, m_right, Qt::TextWordWrap, text);
        const int c = laid.Height();
        if (std::max(top + 60, top + 40 + c + 3) > m_bottom) {
            NewPage();
            top = m_y + 50;
        }
        if (m_drawing) {
            m_painter->setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
            m_painter->drawLine(m_left, top + 10, m_right, top + 10);
            m_painter->setPen(Qt::black);
        }
        Text(laid, Rect(mid, top + 40, m_right, top + 40 + c));
    }

    void Run()
    {
        m_y = m_top;
        m_fresh = true;
        FirstPage();
        for (const Scale &scale : m_content.scales) {
            while (!Title(scale))
                NewPage();
            for (int t = 0; t < scale.topics.size(); ++t) {
                const QString cells[4] = {QString::number(t + 1), scale.topics[t], scale.options[t], scale.scores[t]};
                const int flags[4] = {Qt::AlignHCenter | Qt::TextSingleLine, Qt::TextWordWrap,
                                      Qt::AlignHCenter | Qt::TextWordWrap, Qt::AlignHCenter | Qt::TextSingleLine};
                const Row row = LayRow(cells, flags);
                if (m_y + row.height >= m_bottom && !m_fresh) {
                    NewPage();
                    Title(scale);
                }
                DrawRow(m_y, row);
                m_y += row.height;
                m_fresh = false;
            }
            if (!Analysis(scale)) {
                NewPage();
                Title(scale);
                Analysis(scale);
            }
        }
        Signature();
        Bands();
    }

    const Content &m_content;
    QPagedPaintDevice *m_device = nullptr;
    QPainter *m_painter = nullptr;
    const QFont m_textFont = MakeReportFont(16, 400);
    const QFont m_titleFont = MakeReportFont(32, 400);
    const QFont m_titleFont24 = MakeReportFont(24, 400);
    const QFont m_headingFont = MakeReportFont(24, 600);
    const QFont m_bandFont = MakeReportFont(12, 400);
    QString m_time;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;
    int m_y = 0;
    bool m_fresh = true;
    bool m_drawing = false;
    int m_pages = 1;
    int m_total = 1;
    // The texts laid out in the counting pass, in the order the drawing pass takes them again;
    // a deque, so that a row's cells stay where they are as more texts are laid out.
    std::deque<LaidOutText> m_texts;
    std::size_t m_nextText = 0;
};

int PrintDirect(const Content &content, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPrinter layoutSource(QPrinter::HighResolution);
    layoutSource.setOutputFormat(QPrinter::PdfFormat);
    layoutSource.setPageSize(QPageSize(QPageSize::A4));
    // The same margins as the printer's, so that the page has the same printable area.
    writer.setPageMargins(layoutSource.pageLayout().margins(), layoutSource.pageLayout().units());
    QPainter painter(&writer);
    DirectReport report(content);
    return report.Draw(writer, painter, writer.pageLayout().paintRectPixels(writer.resolution()).size());
}

// Notes the first paint of a print preview's page view (the viewport of its graphics view).
class PagePaintProbe : public QObject
{
public:
    PagePaintProbe() { qApp->installEventFilter(this); }
    bool IsPainted() const { return m_painted; }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QGraphicsView *>(watched->parent()))
            m_painted = true;
        return false;
    }

private:
    bool m_painted = false;
};

void WaitForPage(const PagePaintProbe &probe)
{
    while (!probe.IsPainted())
        QApplication::processEvents();
}

// The module's preview: the service bound, the printer's preview opened in its frame and the
// first page painted. Returns the frame's page count; the frame stays open.
long long ServicePreviewShown(CReportPrinter *printer)
{
    PagePaintProbe probe;
    printer->SetService(BindPrintService());
    if (!printer->DoPreview())
        return -1;
    WaitForPage(probe);
    return ShownPreviewFrame()->findChild<QPrintPreviewWidget *>()->pageCount();
}

// The baseline's preview: a bare preview widget made, shown maximised with one page fit in view,
// and its first page painted.
long long DirectPreviewShown(const Content &content)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter *device) {
        QPainter painter(device);
        DirectReport report(content);
        report.Draw(*device, painter, device->pageLayout().paintRectPixels(device->resolution()).size());
    });
    preview.setViewMode(QPrintPreviewWidget::SinglePageView);
    preview.fitInView();
    if (const QScreen *screen = preview.screen())
        preview.setGeometry(screen->availableGeometry());
    PagePaintProbe probe;
    preview.showMaximized();
    WaitForPage(probe);
    return preview.pageCount();
}

QString TextWithoutTimes(const QString &pdf)
{
    return PdfTextWithoutBlanks(pdf).remove(
        QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d\\d\\d:\\d\\d:\\d\\d")));
}

void Run(const char *name, int scales, int topicsPerScale)
{
    const Content content = MakeContent(scales, topicsPerScale);
    CReportPrinter printer;
    FillPrinter(printer, content);
    QTemporaryDir dir;
    const QString projectPdf = dir.filePath(QStringLiteral("project.pdf"));
    const QString directPdf = dir.filePath(QStringLiteral("direct.pdf"));

    const int projectPages = PrintProject(printer, projectPdf);
    const int directPages = PrintDirect(content, directPdf);
    const bool sameText = TextWithoutTimes(projectPdf) == TextWithoutTimes(directPdf);
    std::printf("%s: %d topics over %d scales, %d pages (baseline %d pages), same PDF text: %s\n", name,
                scales * topicsPerScale, scales, projectPages, directPages, sameText ? "yes" : "NO");

    long long pages = 0;
    long long baselinePages = 0;
    const auto [printMs, directPrintMs] =
        AlternatedMediansMs([&] { return PrintProject(printer, projectPdf); },
                            [&] { return PrintDirect(content, directPdf); }, pages, baselinePages, kRounds);
    std::printf("  layout and PDF of every page        : %8.2f ms   baseline %8.2f ms   ratio %.2f\n", printMs,
                directPrintMs, printMs / directPrintMs);

    // Each preview of the service takes a printer of its own, which goes with its frame: the
    // printer is filled before the timing, and the frame closed after it.
    std::vector<double> previewTimes, directPreviewTimes;
    for (int round = 0; round < kRounds; ++round) {
        auto *ownPrinter = new CReportPrinter;
        FillPrinter(*ownPrinter, content);
        QElapsedTimer timer;
        timer.start();
        pages = ServicePreviewShown(ownPrinter);
        previewTimes.push_back(timer.nsecsElapsed() / 1e6);
        if (pages < 0) {
            delete ownPrinter;
            std::printf("  the print service did not open its preview\n");
            return;
        }
        ShownPreviewFrame()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        timer.restart();
        baselinePages = DirectPreviewShown(content);
        directPreviewTimes.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double previewMs = Median(previewTimes);
    const double directPreviewMs = Median(directPreviewTimes);
    std::printf(
        "  print preview to first page shown   : %8.2f ms   baseline %8.2f ms   ratio %.2f   (%lld / %lld pages)\n",
        previewMs, directPreviewMs, previewMs / directPreviewMs, pages, baselinePages);
}

} // namespace

// The offscreen platform says on every preview shown that it does not size windows by their hints.
QtMessageHandler g_previousHandler = nullptr;

void QuietHints(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        g_previousHandler(type, context, message);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_previousHandler = qInstallMessageHandler(QuietHints);
    SetAppDir(QStringLiteral(PROGRAM_DIR));
    std::printf("median of %d alternated rounds; preview = the print service's frame (%s of %s), baseline = the "
                "report laid out once per text with QTextLayout and drawn with QPainter into a bare "
                "QPrintPreviewWidget, and into a QPdfWriter for the PDF\n",
                kRounds, kOstrelLibraryName, PROGRAM_DIR);
    Run("60-topic record", 3, 20);
    Run("200-topic record", 4, 50);
    return 0;
}
