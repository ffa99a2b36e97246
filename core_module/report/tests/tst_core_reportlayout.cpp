#include "core_module/data/PatientExData.h"
#include "core_module/report/PaintElem.h"
#include "core_module/report/ReportPage.h"
#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportPrinter.h"
#include "core_module/report/ReportTexts.h"
#include "core_module/report/tests/ReportFixture.h"

#include <QTest>

#include <memory>

using namespace core;

namespace {

// What kind of element a page holds at a place, and its text where it has one.
QString TextOf(CPaintElem *element)
{
    if (auto *text = dynamic_cast<CPaintElemText *>(element))
        return text->GetText();
    if (auto *row = dynamic_cast<CPaintElemTopic *>(element))
        return row->GetCellText(0).GetText();
    return QString();
}

int CountRows(const CReportPage *page)
{
    int rows = 0;
    for (const auto &element : page->GetElements()) {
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
            if (auto *summary = dynamic_cast<CPaintElemSummary *>(element.get()))
                count += int(summary->GetTextElem().GetText().count(c));
            else if (auto *text = dynamic_cast<CPaintElemText *>(element.get()))
                count += int(text->GetText().count(c));
        }
    }
    return count;
}

QString AllTexts(CReportPrinter &printer)
{
    QStringList texts;
    for (int i = 0; i < printer.GetPageCount(); ++i)
        texts << PageTexts(printer.GetPage(i)->GetPicture());
    return texts.join(QLatin1Char('\n'));
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT
private slots:
    void columnWidths_data();
    void columnWidths();
    void rowIsAsTallAsItsTallestCell();
    void analysisTextSplit_data();
    void analysisTextSplit();
    void splitScaleRepeatsTitleAndHeader();
    void reportWithoutPatient();
    void firstPageBlockAndBandsShowThePatient();
    void printerKeepsItsOwnCopyOfThePatient();
    void tooTallRowStillAdvances();
    void everyPageIsFilledAndCountsTheSameTotal_data();
    void everyPageIsFilledAndCountsTheSameTotal();
    void contentBeyondTheLastPageIsSaid();
    void pageOutsideTheLayoutDrawsNothing();
};

void TestReportLayout::columnWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("600") << 600 << QList<int>{40, 400, 120, 40};
    QTest::newRow("601") << 601 << QList<int>{40, 400, 121, 40};
    QTest::newRow("698 (A4)") << 698 << QList<int>{40, 465, 153, 40};
    QTest::newRow("300") << 300 << QList<int>{40, 200, 20, 40};
}

void TestReportLayout::columnWidths()
{
    QFETCH(int, width);
    QFETCH(QList<int>, columns);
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
    dc.Attach(&page);

    std::unique_ptr<CReportItem_root> scale(
        MakeScaleReport(QStringLiteral("量表"), {QStringLiteral("短"), QString(200, QChar(u'长'))}, QString()));
    auto *shortTopic = static_cast<CReportItem_topic *>(scale->GetChild(0));
    auto *longTopic = static_cast<CReportItem_topic *>(scale->GetChild(1));
    longTopic->SetDisplayIndex(1);
    CPaintElemTopic shortRow(PageRect{48, 100, 648, 1000}, shortTopic);
    CPaintElemTopic longRow(PageRect{48, 100, 648, 1000}, longTopic);
    const int shortHeight = shortRow.Layout(&dc, nullptr, nullptr);
    const int longHeight = longRow.Layout(&dc, nullptr, nullptr);

    QVERIFY(longHeight > 2 * shortHeight);
    QCOMPARE(longRow.GetCellText(0).GetText(), QStringLiteral("2"));
    QCOMPARE(longRow.GetCellText(3).GetText(), QStringLiteral("2"));
    QCOMPARE(longRow.GetCellText(2).GetText(), QStringLiteral("有时"));
    for (int cell = 0; cell < CPaintElemTopic::kCellCount; ++cell) {
        QCOMPARE(longRow.GetCellFrame(cell).GetRect().Height(), longHeight);
        QCOMPARE(longRow.GetCellText(cell).GetRect().top, 103);
        QCOMPARE(longRow.GetCellText(cell).GetRect().left, longRow.GetCellFrame(cell).GetRect().left + 3);
    }
}

void TestReportLayout::analysisTextSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("linesOfRoom");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("carried");

    const QString longText = kAnalysisPrefix + QString(3000, QChar(u'析'));
    QTest::newRow("fits") << kAnalysisPrefix + QStringLiteral("轻度") << 10 << true << false;
    QTest::newRow("split with room") << longText << 5 << false << true;
    QTest::newRow("one line of room or less") << longText << 1 << false << true;
    QTest::newRow("rest only blanks") << kAnalysisPrefix + QStringLiteral("轻度") + QString(40, QLatin1Char('\n')) << 20
                                      << false << false;
}

void TestReportLayout::analysisTextSplit()
{
    QFETCH(QString, text);
    QFETCH(int, linesOfRoom);
    QFETCH(bool, fits);
    QFETCH(bool, carried);

    LayoutDevice device(600, 900);
    CReportPage page(nullptr);
    QVERIFY(page.Create(device.dc(), device.info()));
    CReportPageDC dc;
    dc.Attach(&page);
    const PageRect P = page.GetPrintableRect();
    const int lineHeight = dc.GetFontHeight();
    const int top = P.bottom - linesOfRoom * lineHeight;

    // The height of the whole text, measured as the box measures it.
    CPaintElemText measure(PageRect{P.left + 2, top + 1, P.right - 1, P.bottom}, text, 16, 400, DT_WORDBREAK);
    const int fullHeight = measure.Layout(&dc, nullptr, nullptr);

    CPaintElemSummary summary(PageRect{P.left, top, P.right, P.bottom}, text);
    CPaintElemList carry;
    const int height = summary.Layout(&dc, &P, &carry);

    if (fits) {
        QCOMPARE(height, fullHeight + 7);
        QCOMPARE(summary.GetTextElem().GetText(), text);
        QVERIFY(carry.empty());
        return;
    }
    const int room = P.bottom - top;
    const qsizetype kept = room > lineHeight ? text.size() * room / fullHeight : 0;
    QCOMPARE(summary.GetTextElem().GetText(), text.left(kept));
    if (kept == 0)
        QCOMPARE(summary.GetFrame().GetRect().Height(), 0);
    if (!carried) {
        QVERIFY(carry.empty());
        QCOMPARE(height, fullHeight);
        return;
    }
    QCOMPARE(int(carry.size()), 2);
    auto *rest = dynamic_cast<CPaintElemText *>(carry[0].get());
    QVERIFY(rest);
    QCOMPARE(rest->GetText(), text.mid(kept));
    QCOMPARE(rest->GetRect().top, P.top);
    QCOMPARE(height, rest->GetRect().Height());
    QCOMPARE(carry[1]->GetRect(), rest->GetRect());
}

void TestReportLayout::splitScaleRepeatsTitleAndHeader()
{
    CReportPrinter printer;
    printer.GetReportRoot().AddChild(
        MakeScaleReport(QStringLiteral("量表甲"), NumberedTopics(40), QStringLiteral("小结")));
    LayoutDevice device(600, 500);
    device.layOut(printer);
    QVERIFY(printer.GetPageCount() >= 2);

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
    QCOMPARE(title->GetRect().top, page->GetPrintableRect().top + 40);
    const QStringList texts = PageTexts(page->GetPicture());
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

    const QStringList texts = PageTexts(printer.GetPage(0)->GetPicture());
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
    patient.reset();

    LayoutDevice device(600, 800);
    device.layOut(printer);
    QVERIFY(AllTexts(printer).contains(QStringLiteral("姓名:李四 编号:2026121700002")));
}

void TestReportLayout::tooTallRowStillAdvances()
{
    CReportPrinter printer;
    printer.GetReportRoot().AddChild(MakeScaleReport(
        QStringLiteral("量表甲"), {QStringLiteral("第一题"), QString(6000, QChar(u'长'))}, QStringLiteral("甲的小结")));
    printer.GetReportRoot().AddChild(
        MakeScaleReport(QStringLiteral("量表乙"), NumberedTopics(2), QStringLiteral("乙的小结")));
    LayoutDevice device(600, 300);
    device.layOut(printer);

    QVERIFY(!printer.IsTruncated());
    QVERIFY(printer.GetPageCount() < 10);
    for (int i = 0; i < printer.GetPageCount(); ++i)
        QVERIFY(!printer.GetPage(i)->IsEmpty());
    const QString all = AllTexts(printer);
    QVERIFY(all.contains(QStringLiteral("量表乙")));
    QVERIFY(all.contains(QStringLiteral("乙的小结")));
    QVERIFY(all.contains(QStringLiteral("医生签名:")));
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
        const QStringList texts = PageTexts(page->GetPicture());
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
    for (int count : topicCounts)
        scales += count > 0 ? 1 : 0;
    QCOMPARE(CountInElements(printer, QChar(u'析')), scales * (summaryLength + 1));
}

void TestReportLayout::contentBeyondTheLastPageIsSaid()
{
    CReportPrinter printer;
    printer.GetReportRoot().AddChild(MakeScaleReport(QStringLiteral("量表"), NumberedTopics(2000), QString()));
    LayoutDevice device(400, 100);
    device.layOut(printer);

    QVERIFY(printer.IsTruncated());
    QCOMPARE(printer.GetPageCount(), CReportPrinter::kMaxPages);
    const QStringList last = PageTexts(printer.GetPage(CReportPrinter::kMaxPages - 1)->GetPicture());
    QVERIFY(last.contains(QStringLiteral("报告超过500页，以后的内容没有打印")));
    QVERIFY(last.contains(QStringLiteral("第500页 - 共500页")));
    QVERIFY(!PageTexts(printer.GetPage(0)->GetPicture()).contains(QStringLiteral("报告超过500页，以后的内容没有打印")));
}

void TestReportLayout::pageOutsideTheLayoutDrawsNothing()
{
    CReportPrinter printer;
    printer.GetReportRoot().AddChild(MakeScaleReport(QStringLiteral("量表"), NumberedTopics(2), QString()));
    LayoutDevice device(600, 800);
    device.layOut(printer);
    QCOMPARE(printer.GetPageCount(), 1);

    for (unsigned int page : {0u, 2u}) {
        QPicture target;
        QPainter painter(&target);
        CDC dc(&painter);
        CPrintInfo info = *device.info();
        info.m_nCurPage = page;
        printer.OnPrint(&dc, &info);
        painter.end();
        QVERIFY(PageTexts(target).isEmpty());
    }
}

QTEST_MAIN(TestReportLayout)
#include "tst_core_reportlayout.moc"
