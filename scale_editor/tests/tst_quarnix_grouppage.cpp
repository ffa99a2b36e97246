/*
 * Drives CGroupDlg through its own controls and compares the result with the node tree behind it.
 * A test gives the page a group with SetNode, clicks boxes, buttons or rows found by control id,
 * and then reads report_type bits and range attributes from the nodes. The groups are either built
 * in place or loaded from kScaleXml. Together the tests cover how the countable bit travels
 * through the tree, when range edits are written, and how ranges are added, deleted and labelled.
 */
#include "scale_editor/tests/EditorFixtures.h"
#include "scale_editor/tests/PageFixture.h"
#include "scale_model/tests/ScaleFixtures.h"

using namespace quarnix;

using namespace editorfixtures;

class TestGroupPage : public QObject
{
    Q_OBJECT

private slots:
    void newGroupShowsCountableOnly();
    void countableSpreadsDownAndClearsUp();
    void uncheckingCountableKeepsTheOtherBits();
    void rangeEditsGoIntoTheRowBeingLeft();
    void rangesAreAddedUpToTwentyFive_data();
    void rangesAreAddedUpToTwentyFive();
    void deletedRangesAreRelabelledOnTheNextAdd();
    void pageWithoutGroupIsEmpty();
};

// Short form for the comparisons below; the value is unsigned, hence literals such as 0u and
// 0x22u.
static unsigned Bits(const CNodeData *node)
{
    return ReportTypeOf(node);
}

void TestGroupPage::newGroupShowsCountableOnly()
{
    CGroupDlg page;
    CGroupNode group;
    QVERIFY(page.SetNode(&group));
    QVERIFY(CONTROL(&page, QCheckBox, IDC_CHECK_COUNTABLE)->isChecked());
    for (QCheckBox *box :
         {CONTROL(&page, QCheckBox, IDC_CHECK_TOTAL), CONTROL(&page, QCheckBox, IDC_CHECK_AVERAGE),
          CONTROL(&page, QCheckBox, IDC_CHECK_RATE), CONTROL(&page, QCheckBox, IDC_CHECK_RANGE_TEXT)}) {
        QVERIFY(!box->isChecked());
        QVERIFY(box->isEnabled());
    }
    // The range controls stay disabled until the range text box is checked as well.
    QVERIFY(!CONTROL(&page, CReportList, IDC_RANGE_LIST)->isEnabled());
    QVERIFY(!CONTROL(&page, QPushButton, IDC_ADD_RANGE)->isEnabled());
    QVERIFY(!CONTROL(&page, QLineEdit, IDC_RANGE_MAX)->isEnabled());

    CONTROL(&page, QCheckBox, IDC_CHECK_RANGE_TEXT)->click();
    // Countable is 1 and range text is 2, so both together are stored as 3.
    QCOMPARE(group.GetAttribute(QStringLiteral("report_type")), QStringLiteral("3"));
    QVERIFY(CONTROL(&page, CReportList, IDC_RANGE_LIST)->isEnabled());
    QVERIFY(CONTROL(&page, QPushButton, IDC_ADD_RANGE)->isEnabled());

    // A topic is no group: the page holds nothing.
    CTopicNode topic;
    QVERIFY(!page.SetNode(&topic));
    QCOMPARE(page.GetNode(), nullptr);
}

void TestGroupPage::countableSpreadsDownAndClearsUp()
{
    // The root starts with report_type 35, which is 0x23; without the countable bit it is 0x22.
    auto root = fixtures::Load(kScaleXml);
    CNodeData *group = FindById(root.get(), QStringLiteral("{G}"));
    CNodeData *sub = FindById(root.get(), QStringLiteral("{S}"));
    CGroupDlg page;
    QCheckBox *countable = CONTROL(&page, QCheckBox, IDC_CHECK_COUNTABLE);

    // Unchecking on the group clears it there and above, and nowhere below.
    page.SetNode(group);
    countable->click();
    QCOMPARE(Bits(group), 0u);
    QCOMPARE(Bits(root.get()), 0x22u); // the other bits stay
    QCOMPARE(Bits(sub), 1u);
    QCOMPARE(Bits(FindById(root.get(), QStringLiteral("{T1}"))), 1u);

    // Checking it sets it on every scale node below, options and ranges included.
    countable->click();
    // Checking does not travel upwards, so the root stays at 0x22 although the group is countable
    // again.
    QCOMPARE(Bits(root.get()), 0x22u);
    // {T2}, {A} and {B} have report_type 0 in the XML, so their bit can only come from this click.
    for (CNodeData *node : AllNodes(group))
        QVERIFY2(Bits(node) & kReportCountable, qPrintable(node->GetTagName() + node->GetId()));

    // Unchecking it on the sub-group clears the sub-group, the group and the root only.
    page.SetNode(sub);
    countable->click();
    QCOMPARE(Bits(sub), 0u);
    QCOMPARE(Bits(group), 0u);
    QCOMPARE(Bits(root.get()), 0x22u);
    for (CNodeData *node : AllNodes(sub)) {
        if (node != sub)
            QVERIFY(Bits(node) & kReportCountable);
    }
    QCOMPARE(Bits(FindById(root.get(), QStringLiteral("{T1}"))), 1u);
    // {A} is 0 in the XML and got its bit from the earlier check on the group. It is not above the
    // sub-group, so this uncheck leaves it at 1.
    QCOMPARE(Bits(FindById(root.get(), QStringLiteral("{A}"))), 1u);
}

void TestGroupPage::uncheckingCountableKeepsTheOtherBits()
{
    CGroupNode group;
    // 0x100 stands for a bit that no box on the page shows.
    group.SetReportType(kReportCountable | kReportTotalLine | kReportRangeText | 0x100);
    CGroupDlg page;
    page.SetNode(&group);
    QVERIFY(CONTROL(&page, CReportList, IDC_RANGE_LIST)->isEnabled());

    CONTROL(&page, QCheckBox, IDC_CHECK_COUNTABLE)->click();
    QCOMPARE(Bits(&group), unsigned(kReportTotalLine | kReportRangeText)); // bits of no box go
    // The boxes keep their check marks but cannot be clicked while countable is off, and the range
    // controls are disabled even though range text is still checked.
    QVERIFY(CONTROL(&page, QCheckBox, IDC_CHECK_TOTAL)->isChecked());
    QVERIFY(CONTROL(&page, QCheckBox, IDC_CHECK_RANGE_TEXT)->isChecked());
    QVERIFY(!CONTROL(&page, QCheckBox, IDC_CHECK_TOTAL)->isEnabled());
    QVERIFY(!CONTROL(&page, QCheckBox, IDC_CHECK_RANGE_TEXT)->isEnabled());
    QVERIFY(!CONTROL(&page, CReportList, IDC_RANGE_LIST)->isEnabled());
    QVERIFY(!CONTROL(&page, CMultiLineEdit, IDC_RANGE_DESCRIPTION)->isEnabled());
}

void TestGroupPage::rangeEditsGoIntoTheRowBeingLeft()
{
    auto root = fixtures::Load(kScaleXml);
    auto *group = static_cast<CGroupNode *>(FindById(root.get(), QStringLiteral("{G}")));
    // The XML gives this group only the countable bit; without range text the list would be
    // disabled and ignore the clicks below.
    group->SetReportType(kReportCountable | kReportRangeText);
    CGroupDlg page;
    // ClickRow aims at the visible rectangle of a cell, so the page needs a size and must be on
    // screen first.
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.SetNode(group);
    auto *list = CONTROL(&page, CReportList, IDC_RANGE_LIST);
    auto *minimum = CONTROL(&page, QLineEdit, IDC_RANGE_MIN);
    auto *maximum = CONTROL(&page, QLineEdit, IDC_RANGE_MAX);
    auto *description = CONTROL(&page, CMultiLineEdit, IDC_RANGE_DESCRIPTION);
    QCOMPARE(ColumnTexts(list, 0), QStringList({"A", "B"}));
    // Loading a group selects no row, so the edit boxes belong to no range until one is clicked.
    QCOMPARE(list->SelectedRow(), -1);

    ClickRow(list, 1);
    QCOMPARE(maximum->text(), QStringLiteral("9"));
    QCOMPARE(minimum->text(), QString());
    QCOMPARE(description->toPlainText(), QStringLiteral("异常"));
    maximum->setText(QStringLiteral("12"));
    // Leaving row 1 is what stores the edit: 12 goes into {B} and into column 2 of its row, and
    // the boxes then load {A}.
    ClickRow(list, 0);

    CNodeData *b = FindById(root.get(), QStringLiteral("{B}"));
    QCOMPARE(b->GetAttribute(QStringLiteral("max")), QStringLiteral("12"));
    QCOMPARE(list->item(1, 2)->text(), QStringLiteral("12"));
    QVERIFY(!b->GetAttributes().contains(QStringLiteral("min"))); // unchanged, so not written
    QCOMPARE(minimum->text(), QStringLiteral("0"));

    // Committing writes the selected row's edits.
    description->setPlainText(QStringLiteral("正常范围\n之内"));
    page.Commit();
    QCOMPARE(FindById(root.get(), QStringLiteral("{A}"))->GetDescription(), QStringLiteral("正常范围\n之内"));

    // Edits made before a strategy box is clicked are kept, although the list is rebuilt.
    maximum->setText(QStringLiteral("2"));
    // Row 0 is still selected after the commit, so the 2 typed above belongs to {A}. The rebuild
    // then drops the selection.
    CONTROL(&page, QCheckBox, IDC_CHECK_AVERAGE)->click();
    QCOMPARE(FindById(root.get(), QStringLiteral("{A}"))->GetAttribute(QStringLiteral("max")), QStringLiteral("2"));
    QCOMPARE(list->SelectedRow(), -1);
}

// Each row gives the number of ranges before and after one click on the add button. At 24 one more
// fits; at 25 the click adds nothing, and a group that already holds 30 keeps them all.
void TestGroupPage::rangesAreAddedUpToTwentyFive_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("after");
    QTest::newRow("none") << 0 << 1;
    QTest::newRow("24") << 24 << 25;
    QTest::newRow("25") << 25 << 25;
    QTest::newRow("30 from a file") << 30 << 30;
}

void TestGroupPage::rangesAreAddedUpToTwentyFive()
{
    QFETCH(int, existing);
    QFETCH(int, after);
    CGroupNode group;
    group.SetReportType(kReportCountable | kReportRangeText);
    // AddRange itself does not enforce the limit, which is how the group can reach 30 here.
    for (int i = 0; i < existing; ++i)
        group.AddRange(CNodeData::CreateNode(QStringLiteral("range")));
    CGroupDlg page;
    page.SetNode(&group);
    auto *list = CONTROL(&page, CReportList, IDC_RANGE_LIST);
    QCOMPARE(list->rowCount(), existing);

    CONTROL(&page, QPushButton, IDC_ADD_RANGE)->click();
    QCOMPARE(group.GetRangeCount(), after);
    QCOMPARE(list->rowCount(), after);
    if (after > existing) {
        CNodeData *added = group.GetRange(after - 1);
        // PositionName takes a zero-based index, so the twenty-fifth range is named from 24; the
        // same index is the row selected after the add.
        QCOMPARE(added->GetName(), PositionName(after - 1));
        QCOMPARE(list->SelectedRow(), after - 1);
        QCOMPARE(added->GetAttribute(QStringLiteral("report_type")), QStringLiteral("1"));
        // The ranges element has to be the last child of the group after an add.
        QCOMPARE(group.GetChild(group.GetChildCount() - 1)->GetTagName(), QStringLiteral("ranges"));
    }
}

void TestGroupPage::deletedRangesAreRelabelledOnTheNextAdd()
{
    CGroupNode group;
    group.SetReportType(kReportCountable | kReportRangeText);
    CGroupDlg page;
    page.SetNode(&group);
    auto *list = CONTROL(&page, CReportList, IDC_RANGE_LIST);
    auto *add = CONTROL(&page, QPushButton, IDC_ADD_RANGE);
    for (int i = 0; i < 3; ++i)
        add->click();
    QCOMPARE(ColumnTexts(list, 0), QStringList({"A", "B", "C"}));
    // The pointer is kept to prove that deleting the row also ends the node; afterwards it is only
    // passed to IsValidNode.
    CNodeData *b = group.GetRange(1);

    list->SelectRow(1);
    CONTROL(&page, QPushButton, IDC_DELETE_RANGE)->click();
    QVERIFY(!IsValidNode(b));
    // Deleting leaves the gap in the labels. The next add renames the old C to B and appends the
    // new range as C.
    QCOMPARE(ColumnTexts(list, 0), QStringList({"A", "C"}));
    add->click();
    QCOMPARE(ColumnTexts(list, 0), QStringList({"A", "B", "C"}));
    QCOMPARE(group.GetRangeCount(), 3);
}

void TestGroupPage::pageWithoutGroupIsEmpty()
{
    CGroupNode group;
    group.SetReportType(kReportCountable | kReportRangeText);
    group.AddRange(CNodeData::CreateNode(QStringLiteral("range")));
    CGroupDlg page;
    page.SetNode(&group);
    // The group outlives the switch to null, so the checks at the end can show that the page no
    // longer reaches it.
    QVERIFY(!page.SetNode(nullptr));
    QCOMPARE(CONTROL(&page, CReportList, IDC_RANGE_LIST)->rowCount(), 0);
    QVERIFY(!CONTROL(&page, QCheckBox, IDC_CHECK_COUNTABLE)->isChecked());
    QVERIFY(!CONTROL(&page, QCheckBox, IDC_CHECK_TOTAL)->isEnabled());
    QVERIFY(!CONTROL(&page, QPushButton, IDC_ADD_RANGE)->isEnabled());

    // Buttons and boxes of an empty page change nothing.
    CONTROL(&page, QPushButton, IDC_ADD_RANGE)->click();
    CONTROL(&page, QCheckBox, IDC_CHECK_COUNTABLE)->click();
    QCOMPARE(group.GetRangeCount(), 1);
    QCOMPARE(Bits(&group), unsigned(kReportCountable | kReportRangeText));
}

// The Q_OBJECT class is defined in this .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestGroupPage)

#include "tst_quarnix_grouppage.moc"
