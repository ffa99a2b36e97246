/*
 * Checks how a report is laid out into pages. Most tests fill a CReportPrinter with generated
 * scales, let a LayoutDevice or a PDF print lay it out, and then read the elements and texts of
 * its pages; a few lay out a single row or analysis text. Many generated lines carry a mark in 〔〕
 * that is unique in the report, so a lost, doubled or misplaced line shows up by its mark. The
 * helpers join the texts of the pages into one string and search it, because a text may be cut at
 * a page break.
 */
#include "core_module/data/PatientExData.h"
#include "core_module/report/PaintElem.h"
#include "core_module/report/ReportFonts.h"
#include "core_module/report/ReportPage.h"
#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportPrinter.h"
#include "core_module/report/ReportTexts.h"
#include "core_module/report/testsupport/ReportFixture.h"
#include "tests/support/PdfFiles.h"

#include <QFontMetrics>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace core;

namespace {

// What kind of element a page holds at a place, and its text where it has one.
QString TextOf(CPaintElem *element)
{
    if (auto *text = dynamic_cast<CPaintElemText *>(element))
        return text->GetText();
    // A table row answers with its first cell: the topic's number, or the number column's heading
    // where the row is the header.
    if (auto *row = dynamic_cast<CPaintElemTopic *>(element))
        return row->GetCellText(0).GetText();
    return QString();
}

int CountRows(const CReportPage *page)
{
    int rows = 0;
    for (const auto &element : page->GetElements()) {
        // The header is a CPaintElemTopic as well and is told apart only by the text in its first
        // cell, so a page with title, header and five topics counts five.
        if (auto *row = dynamic_cast<CPaintElemTopic *>(element.get());
            row && row->GetCellText(0).GetText() != kTopicNumberHeading)
            ++rows;
    }
    return rows;
}

// How often the character c occurs in the texts of the report's elements: the plain texts and the
// framed analysis texts.
int CountInElements(const CReportPrinter &printer, QChar c)
{
    int count = 0;
    for (int i = 0; i < printer.GetPageCount(); ++i) {
        for (const auto &element : printer.GetPage(i)->GetElements()) {
            // An analysis text cut at a page break goes on as a plain CPaintElemText on the next
            // page, so both kinds must be counted to get the whole of it. The framed kind keeps
            // its text in an inner element. Bands are not among the elements and are not counted.
            if (auto *summary = dynamic_cast<CPaintElemSummary *>(element.get()))
                count += int(summary->GetTextElem().GetText().count(c));
            else if (auto *text = dynamic_cast<CPaintElemText *>(element.get()))
                count += int(text->GetText().count(c));
        }
    }
    return count;
}

// Unlike PageStream this takes in the header and footer bands, so tests can look for the patient's
// name or a page number in it.
QString AllTexts(CReportPrinter &printer)
{
    QStringList texts;
    for (int i = 0; i < printer.GetPageCount(); ++i)
        texts << PageTexts(printer.GetPage(i));
    return texts.join(QLatin1Char('\n'));
}

// A line of a generated text: its own mark, so that a line found twice or not at all shows, then
// length characters of Chinese with some Latin words and numbers between them.
QString MarkedLine(const QString &mark, int length)
{
    static const QString pool =
        QStringLiteral("抑郁焦虑压力睡眠食欲注意力兴趣疲乏自责 score 12 躯体症状持续两周以上 PHQ ");
    // The brackets do not occur in the pool, so each one found in the laid-out text belongs to a
    // mark. The mark comes on top of length: a length of 0 gives the mark alone.
    QString line = QStringLiteral("〔%1〕").arg(mark);
    for (int i = 0; i < length; ++i)
        line += pool[(i * 7 + length) % pool.size()];
    return line;
}

// An analysis text of lineCount lines of very different lengths with blank lines between some,
// or, for lineCount 0, one line of 3,000 characters without a break or a blank.
QString AnalysisText(int scale, int lineCount)
{
    if (lineCount == 0) {
        // Each piece added ends in the length reached so far, so pieces differ: the mark of 6
        // characters is followed by a piece ending in 6, then one ending in 15. The loop stops at
        // the first length of 3,000 or more, at most 11 characters above.
        QString line = MarkedLine(QStringLiteral("析%1-长").arg(scale), 0);
        while (line.size() < 3000)
            line += QStringLiteral("抑郁焦虑压力评分%1").arg(line.size());
        return line;
    }
    static const int lengths[] = {12, 180, 3, 0, 64, 420, 25, 0, 7, 95};
    QStringList lines;
    for (int i = 0; i < lineCount; ++i) {
        // The lengths repeat after ten lines; a 0 gives an empty line, which has no mark. Seven
        // lines thus hold one empty line, at index 3, and forty hold eight.
        const int length = lengths[i % std::size(lengths)];
        lines << (length == 0 && lineCount > 1 ? QString()
                                               : MarkedLine(QStringLiteral("析%1-%2").arg(scale).arg(i), length));
    }
    return lines.join(QLatin1Char('\n'));
}

// The report of the property table: three scales of topicsPerScale topics each (topic texts of
// very different lengths, each topic with its own option text), an analysis text per scale, and a
// patient whose record has four diagnosis texts of diagnosisLines lines.
struct PropertyReport
{
    QStringList diagnosisTexts; // with their prefixes, as the first page shows them
    QStringList scaleTexts; // per scale in order: each topic's text and option, then the analysis text
    QStringList marks; // every line's mark
};

// Builds the report and the lists of what must be found in it side by side, in the order in which
// the pages show it: diagnosis texts first, then for each scale its topics with their options and
// its analysis text. A change to what is put into the printer needs the same change in the lists.
PropertyReport FillPropertyReport(CReportPrinter &printer, int topicsPerScale, int analysisLines,
                                  int diagnosisLines = 3)
{
    PropertyReport report;
    CReportPatient patient;
    patient.patient.PatientName = QStringLiteral("张三");
    patient.patient.PatientNumber = QStringLiteral("2026121700001");
    patient.hasRecord = true;
    const std::pair<QString, QString> diagnosis[] = {{kDiagnosisKey, kDiagnosisPrefix},
                                                     {kProblemKey, kProblemPrefix},
                                                     {kAssessmentTargetKey, kAssessmentTargetPrefix},
                                                     {kDoctorAdviceKey, kDoctorAdvicePrefix}};
    int key = 0;
    for (const auto &[name, prefix] : diagnosis) {
        QStringList lines;
        for (int i = 0; i < diagnosisLines; ++i) {
            lines << MarkedLine(QStringLiteral("诊%1-%2").arg(key).arg(i), (i + key) * 23 % 70);
            report.marks << QStringLiteral("〔诊%1-%2〕").arg(key).arg(i);
        }
        // The map sorts by key, so the order of the texts on the page cannot be read from it;
        // diagnosisTexts keeps it.
        patient.diagnosis.insert(name, lines.join(QLatin1Char('\n')));
        report.diagnosisTexts << prefix + lines.join(QLatin1Char('\n'));
        ++key;
    }
    printer.SetPatient(patient);

    for (int scale = 0; scale < 3; ++scale) {
        QStringList topics;
        QStringList options;
        for (int j = 0; j < topicsPerScale; ++j) {
            topics << MarkedLine(QStringLiteral("题%1-%2").arg(scale).arg(j), (j * 37 + scale * 11) % 90);
            options << MarkedLine(QStringLiteral("选%1-%2").arg(scale).arg(j), j % 4);
            report.marks << QStringLiteral("〔题%1-%2〕").arg(scale).arg(j)
                         << QStringLiteral("〔选%1-%2〕").arg(scale).arg(j);
            report.scaleTexts << topics.last() << options.last();
        }
        const QString analysis = AnalysisText(scale, analysisLines);
        for (const QString &line : analysis.split(QLatin1Char('\n'))) {
            // Cuts the mark off the line's start, closing bracket included. Empty lines have none
            // and would otherwise add an empty mark that is found nowhere.
            if (!line.isEmpty())
                report.marks << line.left(line.indexOf(u'〕') + 1);
        }
        report.scaleTexts << kAnalysisPrefix + analysis;
        printer.GetReportRoot().AddChild(
            MakeScaleReport(QStringLiteral("量表%1").arg(scale + 1), topics, analysis, options));
    }
    return report;
}

// The texts of a page's elements in drawing order, joined: plain texts, analysis texts and the
// cells of table rows.
QString PageStream(const CReportPage *page)
{
    // Nothing is put between elements: a text cut at a page break then reads on without a gap and
    // can be found as one string. The cells of a row follow each other by index, which puts a
    // topic's text right before its option, as scaleTexts lists them.
    QString stream;
    for (const auto &element : page->GetElements()) {
        if (auto *summary = dynamic_cast<CPaintElemSummary *>(element.get()))
            stream += summary->GetTextElem().GetText();
        else if (auto *text = dynamic_cast<CPaintElemText *>(element.get()))
            stream += text->GetText();
        else if (auto *row = dynamic_cast<CPaintElemTopic *>(element.get())) {
            for (int cell = 0; cell < CPaintElemTopic::kCellCount; ++cell)
                stream += row->GetCellText(cell).GetText();
        }
    }
    return stream;
}

bool Inside(const PageRect &inner, const PageRect &outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top
        && inner.bottom <= outer.bottom;
}

// Where an element or one of its parts lies outside the printable rectangle; empty when none does.
QString OutsideOf(CPaintElem *element, const PageRect &printable)
{
    // The element's own rectangle does not prove that its parts stay inside, so the frame and text
    // of a box and each cell of a row are added to it.
    QList<PageRect> rects{element->GetRect()};
    if (auto *box = dynamic_cast<CPaintElemTextBox *>(element))
        rects << box->GetFrame().GetRect() << box->GetTextElem().GetRect();
    if (auto *row = dynamic_cast<CPaintElemTopic *>(element)) {
        for (int cell = 0; cell < CPaintElemTopic::kCellCount; ++cell)
            rects << row->GetCellText(cell).GetRect() << row->GetCellFrame(cell).GetRect();
    }
    for (const PageRect &rect : rects) {
        if (!Inside(rect, printable))
            return QStringLiteral("(%1, %2, %3, %4) outside (%5, %6, %7, %8)")
                .arg(rect.left)
                .arg(rect.top)
                .arg(rect.right)
                .arg(rect.bottom)
                .arg(printable.left)
                .arg(printable.top)
                .arg(printable.right)
                .arg(printable.bottom);
    }
    return QString();
}

// Every line of every text is laid out exactly once and in order across the pages, and every
// element lies inside its page's printable rectangle.
void VerifyEveryLineOnceInsideThePage(CReportPrinter &printer, const PropertyReport &report)
{
    QString stream;
    for (int i = 0; i < printer.GetPageCount(); ++i) {
        const CReportPage *page = printer.GetPage(i);
        for (const auto &element : page->GetElements()) {
            // A line has no rectangle of its own; the block it belongs to is checked.
            if (dynamic_cast<CPaintElemLine *>(element.get()))
                continue;
            const QString outside = OutsideOf(element.get(), page->GetPrintableRect());
            // In a helper QVERIFY2 returns from the helper only. The failure is recorded, but the
            // calling test goes on with its next statement.
            QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(outside)));
        }
        stream += PageStream(page);
    }
    qsizetype at = 0;
    for (const QString &text : report.diagnosisTexts + report.scaleTexts) {
        // The search starts behind the text found before, so a text that is there but too early
        // fails like one that is missing. Finding a text whole also proves that a page break
        // inside it lost or added no character.
        const qsizetype found = stream.indexOf(text, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("not whole or not in order: ") + text.left(40)));
        at = found + text.size();
    }
    QHash<QString, int> found;
    // Counts the marks in the stream. With 〔 at 10 and 〕 at 15 it takes 6 characters from 10, both
    // brackets included. The search above would not notice a line laid out twice; a count of 2
    // shows it.
    for (qsizetype open = stream.indexOf(u'〔'); open >= 0; open = stream.indexOf(u'〔', open + 1))
        ++found[stream.mid(open, stream.indexOf(u'〕', open) - open + 1)];
    for (const QString &mark : report.marks)
        QVERIFY2(found.value(mark) == 1, qPrintable(QStringLiteral("%1 %2 times").arg(mark).arg(found.value(mark))));
}

struct Paper
{
    const char *name;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
};
const Paper kPapers[] = {{"A4", QPageSize::A4, QPageLayout::Portrait},
                         {"A5", QPageSize::A5, QPageLayout::Portrait},
                         {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape}};

} // namespace

// Qt Test runs each private slot as a test. A slot named like another with _data at its end is not
// a test itself: it fills the table of the other one, which then runs once for each row and takes
// its values with QFETCH.
class TestReportLayout : public QObject
{
    Q_OBJECT
private slots:
    void columnWidths_data();
    void columnWidths();
    void rowIsAsTallAsItsTallestCell();
    void analysisTextSplitKeepsWholeLines_data();
    void analysisTextSplitKeepsWholeLines();
    void everyLineOnceAndInsideThePrintableRectangle_data();
    void everyLineOnceAndInsideThePrintableRectangle();
    void printedPagesHoldTheirLinesAndNothingBelowThePrintableBottom_data();
    void printedPagesHoldTheirLinesAndNothingBelowThePrintableBottom();
    void splitScaleRepeatsTitleAndHeader();
    void reportWithoutPatient();
    void firstPageBlockAndBandsShowThePatient();
    void printerKeepsItsOwnCopyOfThePatient();
    void aTopicTallerThanAPageGoesOnOverThePages_data();
    void aTopicTallerThanAPageGoesOnOverThePages();
    void everyPageIsFilledAndCountsTheSameTotal_data();
    void everyPageIsFilledAndCountsTheSameTotal();
    void contentBeyondTheLastPageIsSaid();
    void pageOutsideTheLayoutDrawsNothing();
};

void TestReportLayout::columnWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("columns");
    // The first and last columns are 40 wide, the second takes two thirds of the width rounded
    // down, and the third takes what is left: for 698 that is 465 and 698 - 40 - 465 - 40 = 153.
    // At 601 the odd pixel goes to the third column, and at 300 that column is down to 20.
    QTest::newRow("600") << 600 << QList<int>{40, 400, 120, 40};
    QTest::newRow("601") << 601 << QList<int>{40, 400, 121, 40};
    QTest::newRow("698 (A4)") << 698 << QList<int>{40, 465, 153, 40};
    QTest::newRow("300") << 300 << QList<int>{40, 200, 20, 40};
}

void TestReportLayout::columnWidths()
{
    QFETCH(int, width);
    QFETCH(QList<int>, columns);
    // A null topic makes the header row. Its widths and headings are read without a call of
    // Layout, so they have to be there once the row is constructed.
    CPaintElemTopic header(PageRect{48, 100, 48 + width, 1000}, nullptr);
    QList<int> widths;
    for (int cell = 0; cell < CPaintElemTopic::kCellCount; ++cell)
        widths << header.GetCellFrame(cell).GetRect().Width();
    QCOMPARE(widths, columns);
    QCOMPARE(header.GetCellText(0).GetText(), QStringLiteral("编号"));
    QCOMPARE(header.GetCellText(1).GetText(), QStringLiteral("评测项目"));
    QCOMPARE(header.GetCellText(2).GetText(), QStringLiteral("评测结果"));
    QCOMPARE(header.GetCellText(3).GetText(), QStringLiteral("得分"));
}

void TestReportLayout::rowIsAsTallAsItsTallestCell()
{
    LayoutDevice device(600, 900);
    CReportPage page(nullptr);
    QVERIFY(page.Create(device.dc(), device.info()));
    CReportPageDC dc;

    std::unique_ptr<CReportItem_root> scale(
        MakeScaleReport(QStringLiteral("量表"), {QStringLiteral("短"), QString(200, QChar(u'长'))}, QString()));
    auto *shortTopic = static_cast<CReportItem_topic *>(scale->GetChild(0));
    auto *longTopic = static_cast<CReportItem_topic *>(scale->GetChild(1));
    // The display index counts from 0, the number shown from 1, so index 1 has to show as 2 below.
    longTopic->SetDisplayIndex(1);
    CPaintElemTopic shortRow(PageRect{48, 100, 648, 1000}, shortTopic);
    CPaintElemTopic longRow(PageRect{48, 100, 648, 1000}, longTopic);
    const int shortHeight = shortRow.Layout(&dc, nullptr, nullptr);
    const int longHeight = longRow.Layout(&dc, nullptr, nullptr);

    // In a row 600 wide the text column is 400, where 200 characters need several lines and the
    // one character of the short topic needs one.
    QVERIFY(longHeight > 2 * shortHeight);
    QCOMPARE(longRow.GetCellText(0).GetText(), QStringLiteral("2"));
    QCOMPARE(longRow.GetCellText(3).GetText(), QStringLiteral("2"));
    QCOMPARE(longRow.GetCellText(2).GetText(), QStringLiteral("有时"));
    // The number, result and score are short texts, yet their frames have to reach down as far as
    // the long topic's. Each text starts 3 pixels inside its frame: with the row's top at 100, at
    // 103.
    for (int cell = 0; cell < CPaintElemTopic::kCellCount; ++cell) {
        QCOMPARE(longRow.GetCellFrame(cell).GetRect().Height(), longHeight);
        QCOMPARE(longRow.GetCellText(cell).GetRect().top, 103);
        QCOMPARE(longRow.GetCellText(cell).GetRect().left, longRow.GetCellFrame(cell).GetRect().left + 3);
    }
}

void TestReportLayout::analysisTextSplitKeepsWholeLines_data()
{
    // linesOfRoom is the height left on the page, in lines of the default font. With fits the
    // whole text stays in its box; with carried the rest goes to the next page. A row with neither
    // is a text whose rest is only blanks: it is cut, but nothing is carried.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("linesOfRoom");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("carried");

    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QString(QList<int>{3, 70, 12, 0, 150, 31}[i % 6], QChar(u'析'));
    const QString unevenLines = kAnalysisPrefix + lines.join(QLatin1Char('\n'));
    const QString longLine = kAnalysisPrefix + QString(3000, QChar(u'析'));
    QTest::newRow("fits") << kAnalysisPrefix + QStringLiteral("轻度") << 10 << true << false;
    QTest::newRow("one line without breaks") << longLine << 5 << false << true;
    QTest::newRow("lines of very different lengths") << unevenLines << 7 << false << true;
    QTest::newRow("lines of very different lengths, more room") << unevenLines << 23 << false << true;
    QTest::newRow("one line of room or less") << longLine << 1 << false << true;
    QTest::newRow("rest only blanks") << kAnalysisPrefix + QStringLiteral("轻度") + QString(40, QLatin1Char('\n')) << 20
                                      << false << false;
}

// The part that stays holds the lines that fit above the printable bottom and no more; the rest
// starts where a line of the whole text starts, so that both parts together are as tall as the
// whole.
void TestReportLayout::analysisTextSplitKeepsWholeLines()
{
    QFETCH(QString, text);
    QFETCH(int, linesOfRoom);
    QFETCH(bool, fits);
    QFETCH(bool, carried);

    LayoutDevice device(600, 900);
    CReportPage page(nullptr);
    QVERIFY(page.Create(device.dc(), device.info()));
    CReportPageDC dc;
    const PageRect P = page.GetPrintableRect();
    // The room is counted in lines of the default font, while the text is laid out in a font of
    // its own; the number of lines that fit can therefore differ from linesOfRoom, and the checks
    // below measure instead of counting.
    const int top = P.bottom - linesOfRoom * dc.GetFontHeight();
    const auto heightOf = [&](const QString &part) {
        // Measures with the width the box gives its text, 2 pixels in from the left and 1 from the
        // right. With another width the lines could break elsewhere and the heights could not be
        // compared.
        CPaintElemText measure(PageRect{P.left + 2, top + 1, P.right - 1, P.bottom}, part, 16, 400, DT_WORDBREAK);
        return part.isEmpty() ? 0 : measure.Layout(&dc, nullptr, nullptr);
    };
    const int fullHeight = heightOf(text);
    const int lineHeight = heightOf(QStringLiteral("析"));

    CPaintElemSummary summary(PageRect{P.left, top, P.right, P.bottom}, text);
    CPaintElemList carry;
    const int height = summary.Layout(&dc, &P, &carry);
    const QString kept = summary.GetTextElem().GetText();

    if (fits) {
        QCOMPARE(height, fullHeight + 7);
        QCOMPARE(kept, text);
        QVERIFY(carry.empty());
        return;
    }
    QVERIFY(text.startsWith(kept));
    // The frame of a box that goes on reaches down to the printable bottom, whatever gap its last
    // line leaves. Where no line stays, it has no height.
    QCOMPARE(summary.GetFrame().GetRect().bottom, kept.isEmpty() ? top : P.bottom);
    if (!kept.isEmpty()) {
        QVERIFY(summary.GetTextElem().GetRect().bottom <= P.bottom);
        QVERIFY2(P.bottom - summary.GetTextElem().GetRect().bottom < lineHeight, "room for one more line was left");
    } else {
        QVERIFY(P.bottom - (top + 1) < 2 * lineHeight);
    }
    const QString rest = text.mid(kept.size());
    // The line break that ends the kept part ends its last line on this page.
    QCOMPARE(heightOf(kept.endsWith(u'\n') ? kept.chopped(1) : kept) + heightOf(rest), fullHeight);
    if (!carried) {
        // A rest of nothing but blanks is dropped: the next page gets nothing to start with, and
        // the height returned is that of the whole text.
        QVERIFY(carry.empty());
        QVERIFY(rest.trimmed().isEmpty());
        QCOMPARE(height, fullHeight);
        return;
    }
    // The rest comes as a text and a second element over the same rectangle, set at the printable
    // top for the next page. The height returned is then that of the rest, not of the part that
    // stayed.
    QCOMPARE(int(carry.size()), 2);
    auto *restText = dynamic_cast<CPaintElemText *>(carry[0].get());
    QVERIFY(restText);
    QCOMPARE(restText->GetText(), rest);
    QCOMPARE(restText->GetRect().top, P.top);
    QCOMPARE(height, restText->GetRect().Height());
    QCOMPARE(carry[1]->GetRect(), restText->GetRect());
}

void TestReportLayout::everyLineOnceAndInsideThePrintableRectangle_data()
{
    QTest::addColumn<int>("topicsPerScale");
    QTest::addColumn<int>("analysisLines");
    QTest::addColumn<int>("diagnosisLines");
    QTest::addColumn<QPageLayout>("paper");
    // Three papers with five topic counts and five analysis lengths make 75 rows, and the long
    // diagnosis texts add one per paper, 78 in all. A lines value of 0 asks AnalysisText for the
    // line without a break.
    for (const Paper &paper : kPapers) {
        const QPageLayout layout = PrinterPaper(paper.size, paper.orientation);
        for (int topics : {1, 9, 21, 60, 200}) {
            for (int lines : {1, 7, 40, 120, 0}) {
                const QString analysis =
                    lines ? QStringLiteral("%1 lines").arg(lines) : QStringLiteral("one 3,000-character line");
                QTest::addRow("%s, %d topics, %s", paper.name, topics, qPrintable(analysis))
                    << topics << lines << 3 << layout;
            }
        }
        // Diagnosis texts longer than the first page.
        QTest::addRow("%s, 9 topics, 7 lines, diagnosis texts of 40 lines", paper.name) << 9 << 7 << 40 << layout;
    }
}

void TestReportLayout::everyLineOnceAndInsideThePrintableRectangle()
{
    QFETCH(int, topicsPerScale);
    QFETCH(int, analysisLines);
    QFETCH(int, diagnosisLines);
    QFETCH(QPageLayout, paper);

    CReportPrinter printer;
    const PropertyReport report = FillPropertyReport(printer, topicsPerScale, analysisLines, diagnosisLines);
    LayoutDevice device(paper);
    device.layOut(printer);
    // Has to come first: a report cut off at the greatest page count would fail the next check for
    // the lines left out.
    QVERIFY(!printer.IsTruncated());
    VerifyEveryLineOnceInsideThePage(printer, report);
}

void TestReportLayout::printedPagesHoldTheirLinesAndNothingBelowThePrintableBottom_data()
{
    QTest::addColumn<int>("topicsPerScale");
    QTest::addColumn<int>("analysisLines");
    QTest::addColumn<QPageLayout>("paper");
    QTest::newRow("A4, 21 topics, 40 lines") << 21 << 40 << PrinterPaper(QPageSize::A4, QPageLayout::Portrait);
    QTest::newRow("A5, 9 topics, one 3,000-character line")
        << 9 << 0 << PrinterPaper(QPageSize::A5, QPageLayout::Portrait);
    QTest::newRow("Letter landscape, 9 topics, 120 lines")
        << 9 << 120 << PrinterPaper(QPageSize::Letter, QPageLayout::Landscape);
}

// Printed to PDF: each page's lines of analysis and diagnosis texts are in that page's text, and in the
// page's picture nothing but the footer band's texts lies below the printable rectangle.
void TestReportLayout::printedPagesHoldTheirLinesAndNothingBelowThePrintableBottom()
{
    QFETCH(int, topicsPerScale);
    QFETCH(int, analysisLines);
    QFETCH(QPageLayout, paper);

    CReportPrinter printer;
    const PropertyReport report = FillPropertyReport(printer, topicsPerScale, analysisLines);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // Printing lays the report out for this paper. The printer keeps the pages afterwards, so its
    // elements can be compared with what the PDF shows.
    QVERIFY(PrintReportToPdf(printer, paper, pdf));
    constexpr int kDpi = 96;
    VerifyEveryLineOnceInsideThePage(printer, report);

    const QStringList pageTexts = PdfPageTextsWithoutBlanks(pdf);
    QCOMPARE(pageTexts.size(), printer.GetPageCount());
    const QList<QImage> images = PdfPageImages(pdf, kDpi);
    QCOMPARE(images.size(), printer.GetPageCount());
    const QFontMetrics bandFont(MakeReportFont(12, 400));
    const int bandLine = bandFont.height();
    constexpr int kSlack = 2;
    for (int i = 0; i < printer.GetPageCount(); ++i) {
        CReportPage *page = printer.GetPage(i);
        for (const auto &element : page->GetElements()) {
            auto *text = dynamic_cast<CPaintElemText *>(element.get());
            if (auto *summary = dynamic_cast<CPaintElemSummary *>(element.get()))
                text = &summary->GetTextElem();
            if (!text)
                continue;
            for (QString line : text->GetText().split(QLatin1Char('\n'))) {
                // The end of a line cut at a page break stands on the next page without its mark
                // and is passed over; the part with the mark is checked on its own page.
                if (!line.contains(u'〔'))
                    continue;
                // The page texts come without blanks, so the line must lose its own before it can
                // be found in them.
                line.remove(QRegularExpression(QStringLiteral("\\s")));
                QVERIFY2(pageTexts[i].contains(line), qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(line)));
            }
        }

        // Page pixels to image pixels: the page fills the drawing rectangle, which starts at the
        // paper's margins.
        const QImage image = images[i].convertToFormat(QImage::Format_RGB32);
        const QRectF drawn = paper.paintRect(QPageLayout::Inch);
        const PageRect G = page->GetPageRect();
        const PageRect P = page->GetPrintableRect();
        // The page's size was cut to whole pixels, so at 96 image pixels per inch the factors are
        // close to 1 but not exactly: a drawing rectangle 793.7 wide over a page of 793 gives
        // 1.0009.
        const double scaleX = drawn.width() * kDpi / G.Width();
        const double scaleY = drawn.height() * kDpi / G.Height();
        // Rounds outwards to whole image pixels and adds 2 on each side, so that smoothed glyph
        // edges still count as part of the rectangle.
        const auto toImage = [&](const QRectF &r) {
            return QRectF(drawn.left() * kDpi + r.left() * scaleX, drawn.top() * kDpi + r.top() * scaleY,
                          r.width() * scaleX, r.height() * scaleY)
                .toAlignedRect()
                .adjusted(-kSlack, -kSlack, kSlack, kSlack);
        };
        // The footer band and its three texts: the page number in the middle, the print time at
        // the bottom left and the maker at the bottom right.
        const int L = G.left + (P.left - G.left) / 3;
        // These edges and the rectangles below repeat where the bands put their texts, and have to
        // change with them. They lie a third of the margin in from the page's edge: with a margin
        // of 48, at 16.
        const int R = G.right - (G.right - P.right) / 3;
        const int B = G.bottom - (G.bottom - P.bottom) / 3;
        const int numberWidth = bandFont.horizontalAdvance(kBandPageFormat.arg(i + 1).arg(printer.GetPageCount()));
        const int timeWidth =
            bandFont.horizontalAdvance(kBandPrintTimeFormat.arg(QStringLiteral("2026-12-17 21:30:00")));
        const int makerWidth = bandFont.horizontalAdvance(kBandMaker);
        const QList<QRect> footerTexts{
            toImage(QRectF((L + R - numberWidth) / 2.0, (P.bottom + B - bandLine) / 2.0, numberWidth, bandLine)),
            toImage(QRectF(L, B - bandLine, timeWidth, bandLine)),
            toImage(QRectF(R - makerWidth, B - bandLine, makerWidth, bandLine)),
        };
        // The slack in toImage moves the first row looked at a little below the printable bottom,
        // so a frame line drawn right on that edge does not count as ink beneath it.
        const int firstRowBelow = toImage(QRectF(0, P.bottom, 1, 0)).bottom() + 1;
        for (int y = firstRowBelow; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // 0 is black and 255 white; a pixel lighter than 160 counts as paper.
                if (qGray(row[x]) > 160)
                    continue;
                const bool inFooterText = std::any_of(footerTexts.begin(), footerTexts.end(),
                                                      [&](const QRect &r) { return r.contains(x, y); });
                QVERIFY2(inFooterText,
                         qPrintable(QStringLiteral("page %1: ink at (%2, %3) below the printable bottom")
                                        .arg(i + 1)
                                        .arg(x)
                                        .arg(y)));
            }
        }
    }
}

void TestReportLayout::splitScaleRepeatsTitleAndHeader()
{
    CReportPrinter printer;
    printer.GetReportRoot().AddChild(
        MakeScaleReport(QStringLiteral("量表甲"), NumberedTopics(40), QStringLiteral("小结")));
    LayoutDevice device(600, 500);
    device.layOut(printer);
    QVERIFY(printer.GetPageCount() >= 2);

    // The number of rows on the first page tells what the second must begin with: after 15 rows,
    // the title and the header again and then row 16 with the text of topic 16. A row repeated or
    // skipped at the break would shift both.
    const int rowsOnFirstPage = CountRows(printer.GetPage(0));
    const CPaintElemList &second = printer.GetPage(1)->GetElements();
    QCOMPARE(TextOf(second[0].get()), QStringLiteral("量表甲"));
    QCOMPARE(TextOf(second[1].get()), QStringLiteral("编号"));
    QCOMPARE(TextOf(second[2].get()), QString::number(rowsOnFirstPage + 1));
    auto *row = static_cast<CPaintElemTopic *>(second[2].get());
    QCOMPARE(row->GetCellText(1).GetText(), QStringLiteral("题目%1").arg(rowsOnFirstPage + 1));

    // The row that did not fit would have reached the printable bottom of the first page.
    const CPaintElemList &first = printer.GetPage(0)->GetElements();
    const int lastBottom = first.back()->GetRect().bottom;
    const int rowHeight = row->GetRect().Height();
    QVERIFY(lastBottom + rowHeight >= printer.GetPage(0)->GetPrintableRect().bottom);
}

void TestReportLayout::reportWithoutPatient()
{
    CReportPrinter printer;
    printer.GetReportRoot().AddChild(MakeScaleReport(QStringLiteral("量表甲"), NumberedTopics(3), QString()));
    LayoutDevice device(600, 800);
    device.layOut(printer);

    QCOMPARE(printer.GetPageCount(), 1);
    CReportPage *page = printer.GetPage(0);
    CPaintElem *title = page->GetElements().front().get();
    QCOMPARE(TextOf(title), QStringLiteral("量表甲"));
    // With no patient there is no first-page block, and the first title stands 40 pixels below the
    // printable top.
    QCOMPARE(title->GetRect().top, page->GetPrintableRect().top + 40);
    const QStringList texts = PageTexts(page);
    QVERIFY(texts.contains(QStringLiteral("姓名:_______ 编号:_______")));
    QVERIFY(texts.contains(QStringLiteral("第1页 - 共1页")));
}

void TestReportLayout::firstPageBlockAndBandsShowThePatient()
{
    CPatientExData patient;
    patient.PatientName = QStringLiteral("张三");
    patient.PatientNumber = QStringLiteral("2026121700001");
    patient.sex = 2;
    patient.Career = QStringLiteral("教师");
    CReportPrinter printer;
    printer.SetPatient(&patient);
    printer.GetReportRoot().AddChild(MakeScaleReport(QStringLiteral("量表甲"), NumberedTopics(2), QString()));
    LayoutDevice device(600, 800);
    device.layOut(printer);

    const QStringList texts = PageTexts(printer.GetPage(0));
    const QString all = texts.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("医学评测报告")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("姓名：张三     编号：2026121700001")));
    QVERIFY(all.contains(QStringLiteral("性别：女")));
    QVERIFY(all.contains(QStringLiteral("职业：教师")));
    QVERIFY(
        all.contains(QStringLiteral("申请日期：%1").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))));
    QVERIFY(all.contains(QStringLiteral("姓名:张三 编号:2026121700001")));
    QVERIFY(all.contains(QStringLiteral("医生签名:")));
    // Without a record the block has no summary part.
    QVERIFY(!all.contains(QStringLiteral("评测小结")));
}

void TestReportLayout::printerKeepsItsOwnCopyOfThePatient()
{
    auto patient = std::make_unique<CPatientExData>();
    patient->PatientName = QStringLiteral("李四");
    patient->PatientNumber = QStringLiteral("2026121700002");
    CReportPrinter printer;
    printer.SetPatient(patient.get());
    printer.GetReportRoot().AddChild(MakeScaleReport(QStringLiteral("量表甲"), NumberedTopics(2), QString()));
    // The patient is gone before the layout reads it, so the name can only come from the copy that
    // SetPatient made.
    patient.reset();

    LayoutDevice device(600, 800);
    device.layOut(printer);
    QVERIFY(AllTexts(printer).contains(QStringLiteral("姓名:李四 编号:2026121700002")));
}

void TestReportLayout::aTopicTallerThanAPageGoesOnOverThePages_data()
{
    QTest::addColumn<QPageLayout>("paper");
    QTest::newRow("A5") << PrinterPaper(QPageSize::A5, QPageLayout::Portrait);
    QTest::newRow("Letter landscape") << PrinterPaper(QPageSize::Letter, QPageLayout::Landscape);
}

// A topic whose row is taller than a page goes on over as many pages as it needs, each under the
// scale's title and header again. On paper every line of its text and of its option shows once
// and in order, nothing lies outside the printable rectangle, and what follows the topic comes
// after it.
void TestReportLayout::aTopicTallerThanAPageGoesOnOverThePages()
{
    QFETCH(QPageLayout, paper);
    QStringList topicLines;
    QStringList optionLines;
    for (int i = 0; i < 160; ++i)
        topicLines << MarkedLine(QStringLiteral("长%1").arg(i), (i * 13) % 60);
    for (int i = 0; i < 50; ++i)
        optionLines << MarkedLine(QStringLiteral("项%1").arg(i), i % 7);
    CReportPrinter printer;
    printer.GetReportRoot().AddChild(
        MakeScaleReport(QStringLiteral("量表甲"), {QStringLiteral("第一题"), topicLines.join(u'\n')},
                        QStringLiteral("甲的小结"), {QStringLiteral("有时"), optionLines.join(u'\n')}));
    printer.GetReportRoot().AddChild(
        MakeScaleReport(QStringLiteral("量表乙"), NumberedTopics(2), QStringLiteral("乙的小结")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(PrintReportToPdf(printer, paper, pdf));
    QVERIFY(!printer.IsTruncated());

    const QStringList pageTexts = PdfPageTextsWithoutBlanks(pdf);
    QCOMPARE(pageTexts.size(), printer.GetPageCount());
    QVERIFY(printer.GetPageCount() > 3);
    int pagesOfTheTopic = 0;
    for (int i = 0; i < printer.GetPageCount(); ++i) {
        CReportPage *page = printer.GetPage(i);
        for (const auto &element : page->GetElements()) {
            if (dynamic_cast<CPaintElemLine *>(element.get()))
                continue;
            const QString outside = OutsideOf(element.get(), page->GetPrintableRect());
            QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(outside)));
        }
        // A page counts for the topic when one of its text's marks is on it. More than two such
        // pages mean that at least one lies between the topic's first and last part.
        if (pageTexts[i].contains(QStringLiteral("〔长"))) {
            ++pagesOfTheTopic;
            QVERIFY2(pageTexts[i].contains(QStringLiteral("量表甲"))
                         && pageTexts[i].contains(QStringLiteral("评测项目")),
                     qPrintable(pageTexts[i].left(60)));
        }
    }
    QVERIFY(pagesOfTheTopic > 2);

    const QString all = pageTexts.join(QString());
    // Searches from the last mark found, so marks have to come in the order of their lines. The
    // search may start on the mark itself, as no two marks are the same.
    qsizetype at = 0;
    for (const QString &line : topicLines + optionLines) {
        const QString mark = line.left(line.indexOf(u'〕') + 1);
        QCOMPARE(all.count(mark), 1);
        if (mark == QStringLiteral("〔项0〕"))
            at = 0; // the option's cell is drawn beside the topic's, so its lines run in an order of their own
        const qsizetype found = all.indexOf(mark, at);
        QVERIFY2(found >= 0, qPrintable(mark + QStringLiteral(" out of order")));
        at = found;
    }
    // indexOf gives the first place of each text, so one that already shows before the topic's
    // last line fails here.
    const qsizetype lastLine = all.indexOf(QStringLiteral("〔长159〕"));
    for (const QString &after : {QStringLiteral("甲的小结"), QStringLiteral("量表乙"), QStringLiteral("乙的小结"),
                                 QStringLiteral("医生签名:")})
        QVERIFY2(all.indexOf(after) > lastLine, qPrintable(after));
}

void TestReportLayout::everyPageIsFilledAndCountsTheSameTotal_data()
{
    QTest::addColumn<QList<int>>("topicCounts");
    QTest::addColumn<int>("summaryLength");
    QTest::addColumn<int>("printableHeight");
    QTest::newRow("one short scale") << QList<int>{5} << 20 << 1000;
    QTest::newRow("60 topics over 3 scales") << QList<int>{20, 20, 20} << 200 << 1000;
    QTest::newRow("long analysis texts") << QList<int>{3, 3, 3} << 2500 << 600;
    QTest::newRow("short pages") << QList<int>{30, 1, 30} << 300 << 200;
    QTest::newRow("a scale without topics") << QList<int>{4, 0, 4} << 20 << 600;
    QTest::newRow("analysis text over several pages") << QList<int>{2, 2} << 12000 << 400;
    QTest::newRow("analysis text over several short pages") << QList<int>{1} << 3000 << 200;
    // Title with header, and the signature block, each taller than the page: the page takes them
    // all the same.
    QTest::newRow("pages lower than a title with its header") << QList<int>{2, 2} << 20 << 80;
    // The last scale ends more than 60 but less than the signature block's height above the
    // printable bottom: the block goes on a page of its own rather than be cut off.
    QTest::newRow("signature block near the page's bottom") << QList<int>{2, 2} << 20 << 482;
}

void TestReportLayout::everyPageIsFilledAndCountsTheSameTotal()
{
    QFETCH(QList<int>, topicCounts);
    QFETCH(int, summaryLength);
    QFETCH(int, printableHeight);

    CReportPrinter printer;
    for (int count : topicCounts)
        printer.GetReportRoot().AddChild(
            MakeScaleReport(QStringLiteral("量表"), NumberedTopics(count), QString(summaryLength, QChar(u'析'))));
    LayoutDevice device(600, printableHeight);
    device.layOut(printer);

    const int pages = printer.GetPageCount();
    QVERIFY(pages >= 1);
    QVERIFY(!printer.IsTruncated());
    QCOMPARE(device.info()->GetMaxPage(), unsigned(pages));
    for (int i = 0; i < pages; ++i) {
        CReportPage *page = printer.GetPage(i);
        QVERIFY2(!page->IsEmpty(), qPrintable(QString::number(i + 1)));
        const QStringList texts = PageTexts(page);
        // Each page names the same total, which is known only after the last page has been laid
        // out.
        QVERIFY2(texts.contains(QStringLiteral("第%1页 - 共%2页").arg(i + 1).arg(pages)), qPrintable(texts.join('|')));
        // The carried parts of analysis texts end above the printable bottom, and so does the
        // signature block, unless it is all that a page too short for it holds (line and text).
        for (const auto &element : page->GetElements()) {
            auto *text = dynamic_cast<CPaintElemText *>(element.get());
            if (!text)
                continue;
            const bool signature = text->GetText().startsWith(kSignatureText);
            const bool aloneOnItsPage = page->GetElements().size() == 2;
            if (text->GetText().contains(u'析') || (signature && !aloneOnItsPage))
                QVERIFY2(text->GetRect().bottom <= page->GetPrintableRect().bottom, qPrintable(QString::number(i + 1)));
        }
    }
    QVERIFY(AllTexts(printer).contains(QStringLiteral("医生签名:")));
    // Every analysis text is on the pages whole: its heading's character and each of its own.
    int scales = 0;
    // A scale without topics puts no analysis text on the pages, so it adds nothing to the
    // expected number. Three scales with 200 characters each give 3 * (200 + 1) = 603, and topic
    // counts of 4, 0 and 4 with 20 characters give 2 * 21 = 42.
    for (int count : topicCounts)
        scales += count > 0 ? 1 : 0;
    QCOMPARE(CountInElements(printer, QChar(u'析')), scales * (summaryLength + 1));
}

void TestReportLayout::contentBeyondTheLastPageIsSaid()
{
    CReportPrinter printer;
    // 2,000 topics on 500 pages would need four to a page; pages this low hold fewer, so the
    // layout stops with topics left over.
    printer.GetReportRoot().AddChild(MakeScaleReport(QStringLiteral("量表"), NumberedTopics(2000), QString()));
    LayoutDevice device(400, 100);
    device.layOut(printer);

    QVERIFY(printer.IsTruncated());
    QCOMPARE(printer.GetPageCount(), CReportPrinter::kMaxPages);
    const QStringList last = PageTexts(printer.GetPage(CReportPrinter::kMaxPages - 1));
    QVERIFY(last.contains(QStringLiteral("报告超过500页，以后的内容没有打印")));
    QVERIFY(last.contains(QStringLiteral("第500页 - 共500页")));
    QVERIFY(!PageTexts(printer.GetPage(0)).contains(QStringLiteral("报告超过500页，以后的内容没有打印")));
}

void TestReportLayout::pageOutsideTheLayoutDrawsNothing()
{
    CReportPrinter printer;
    printer.GetReportRoot().AddChild(MakeScaleReport(QStringLiteral("量表"), NumberedTopics(2), QString()));
    LayoutDevice device(600, 800);
    device.layOut(printer);
    QCOMPARE(printer.GetPageCount(), 1);

    // Pages count from 1, so 0 and 2 are the nearest numbers outside a report of one page. OnPrint
    // turns them into the indexes -1 and 1 and returns before it draws.
    for (unsigned int page : {0u, 2u}) {
        QPicture target;
        QPainter painter(&target);
        CDC dc(&painter);
        CPrintInfo info = *device.info();
        info.m_nCurPage = page;
        printer.OnPrint(&dc, &info);
        // The picture is complete only after the painter has ended, so this must come before its
        // texts are read.
        painter.end();
        QVERIFY(PageTexts(target).isEmpty());
    }
}

// Makes the application object that fonts and painting need and runs the slots. The moc output is
// included below because a class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestReportLayout)
#include "tst_core_reportlayout.moc"
