/*
 * Tests how the frame routes nodes to its pages and how edits travel from the controls through the
 * tree to the file. ShowNode picks a page by the kind of node, CommitNode writes back the page
 * that its argument points to, and Apply commits the page in use. Edits have to be committed
 * before another node is shown or the store is saved, or they are lost. A watched store makes the
 * frame drop its nodes when the scale is replaced.
 */
#include "scale_editor/src/ScaleStore.h"
#include "scale_editor/src/WorkFrameWnd.h"
#include "scale_editor/tests/EditorFixtures.h"
#include "scale_editor/tests/PageFixture.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScalePassPhrase.h"
#include "scale_model/tests/ScaleFixtures.h"

#include "tests/support/TempProgramFolder.h"

using namespace quarnix;

using namespace editorfixtures;

// The page frame with its two pages over a scale store, as the main window drives them: the
// page of the node being left is committed, then the page of the new node is shown.
class TestWorkFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsThePageOfTheNode();
    void commitsOnlyThePageOfTheNodesTag();
    void editedScaleIsSavedAndReopenedExactly();
    void replacingTheScaleEmptiesThePages();

private:
    void Select(CWorkFrameWnd &frame, CNodeData *&shown, CNodeData *next);
    // All tests share this folder, so each one that writes a file uses its own file name.
    TempProgramFolder m_folder;
};

void TestWorkFrame::initTestCase()
{
    // A pass phrase set in the environment would take the place of the built-in one; without it
    // the tests run alike on every machine.
    qunsetenv(kScalePassPhraseVariable);
}

// What the tree does when its selection moves from shown to next.
void TestWorkFrame::Select(CWorkFrameWnd &frame, CNodeData *&shown, CNodeData *next)
{
    // This has to come first: ShowNode fills or empties the controls, and typing still in them
    // would be gone.
    frame.CommitNode(shown);
    frame.ShowNode(next);
    shown = next;
}

void TestWorkFrame::showsThePageOfTheNode()
{
    auto root = fixtures::Load(kScaleXml);
    CWorkFrameWnd frame;
    CTopicDlg *topicPage = frame.GetTopicPage();
    CGroupDlg *groupPage = frame.GetGroupPage();
    QCOMPARE(frame.GetPage(), int(CWorkFrameWnd::NoPage));
    QVERIFY(frame.isHidden());

    frame.ShowNode(FindById(root.get(), QStringLiteral("{G}")));
    QVERIFY(!frame.isHidden());
    // isHidden reports the widget's own state and not whether its parents are on screen, so it
    // tells the two pages apart in either case.
    QVERIFY(!groupPage->isHidden());
    QVERIFY(topicPage->isHidden());
    QCOMPARE(groupPage->GetNode(), FindById(root.get(), QStringLiteral("{G}")));

    frame.ShowNode(FindById(root.get(), QStringLiteral("{T1}")));
    QCOMPARE(frame.GetPage(), int(CWorkFrameWnd::TopicPage));
    QVERIFY(!topicPage->isHidden());
    QVERIFY(groupPage->isHidden());
    // The page being left lets go of its node and empties its list, so no old rows or node remain
    // behind the hidden page.
    QCOMPARE(groupPage->GetNode(), nullptr);
    QCOMPARE(CONTROL(groupPage, CReportList, IDC_RANGE_LIST)->rowCount(), 0);

    // Options and ranges have no page: the frame stays as it is.
    frame.ShowNode(FindById(root.get(), QStringLiteral("{O1}")));
    QCOMPARE(frame.GetPage(), int(CWorkFrameWnd::TopicPage));

    frame.ShowNode(root.get());
    QVERIFY(frame.isHidden());
    QVERIFY(topicPage->isHidden() && groupPage->isHidden());
    QCOMPARE(topicPage->GetNode(), nullptr);
    // A number that belongs to no page leaves the frame without a page.
    frame.SetPage(7);
    QCOMPARE(frame.GetPage(), int(CWorkFrameWnd::NoPage));
}

void TestWorkFrame::commitsOnlyThePageOfTheNodesTag()
{
    auto root = fixtures::Load(kScaleXml);
    CNodeData *topic = FindById(root.get(), QStringLiteral("{T1}"));
    CWorkFrameWnd frame;
    frame.ShowNode(topic);
    auto *text = CONTROL(frame.GetTopicPage(), CMultiLineEdit, IDC_TOPIC_TEXT);
    text->setPlainText(QStringLiteral("甲"));

    // These three calls succeed although they write nothing: the root and null have no page, and
    // the group leads to the group page, so 甲 stays in the topic's edit.
    QVERIFY(frame.CommitNode(root.get()));
    QVERIFY(frame.CommitNode(FindById(root.get(), QStringLiteral("{G}"))));
    QVERIFY(frame.CommitNode(nullptr));
    QCOMPARE(topic->GetText(), QStringLiteral("问题一"));
    // The node only chooses the page: another topic commits the page's own topic.
    QVERIFY(frame.CommitNode(FindById(root.get(), QStringLiteral("{T2}"))));
    QCOMPARE(topic->GetText(), QStringLiteral("甲"));
    QCOMPARE(FindById(root.get(), QStringLiteral("{T2}"))->GetText(), QStringLiteral("问题二"));

    text->setPlainText(QStringLiteral("乙"));
    frame.Apply();
    QCOMPARE(topic->GetText(), QStringLiteral("乙"));

    // With the root selected nothing is committed.
    text->setPlainText(QStringLiteral("丙"));
    frame.SetPage(CWorkFrameWnd::NoPage);
    frame.Apply();
    QCOMPARE(topic->GetText(), QStringLiteral("乙"));

    // A topic that is gone is not written.
    frame.ShowNode(topic);
    text->setPlainText(QStringLiteral("丁"));
    // RemoveChild only detaches the topic, so it is deleted here. No call tells the page about it,
    // and Apply then has to notice by itself that its node no longer exists.
    topic->GetParent()->RemoveChild(topic);
    delete topic;
    frame.Apply();
    QVERIFY(!root->ToXml().contains(QStringLiteral("丁")));
}

// Makes a full round trip: write a file, edit it through the pages, save and reopen. The expected
// attributes are built from an untouched copy of the scale plus the edits, so an attribute changed
// by accident fails as surely as a lost edit.
void TestWorkFrame::editedScaleIsSavedAndReopenedExactly()
{
    const QString path = m_folder.filePath(QStringLiteral("edited.scl"));
    QVERIFY(WriteScaleText(path, ScalePassPhrase(), kScaleXml));
    CScaleStore store;
    QVERIFY(store.Load(path));
    CNodeData *root = store.GetRoot();
    CWorkFrameWnd frame;
    frame.WatchStore(&store);
    frame.resize(900, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CNodeData *shown = root;
    Select(frame, shown, root);

    // The group: strategy total line and range text; range B's maximum; a new range C.
    QWidget *groupPage = frame.GetGroupPage();
    Select(frame, shown, FindById(root, QStringLiteral("{G}")));
    // click() emits the clicked signal as a user's click does, which setChecked() would not.
    CONTROL(groupPage, QCheckBox, IDC_CHECK_RANGE_TEXT)->click();
    CONTROL(groupPage, QCheckBox, IDC_CHECK_TOTAL)->click();
    auto *ranges = CONTROL(groupPage, CReportList, IDC_RANGE_LIST);
    // Row 1 is range B; it has to be selected first, because the edits belong to the selected
    // range.
    ClickRow(ranges, 1);
    CONTROL(groupPage, QLineEdit, IDC_RANGE_MAX)->setText(QStringLiteral("12"));
    // Adding stores the 12 in range B and selects the new range, so the edits below fill range C.
    CONTROL(groupPage, QPushButton, IDC_ADD_RANGE)->click();
    CONTROL(groupPage, QLineEdit, IDC_RANGE_MIN)->setText(QStringLiteral("13"));
    CONTROL(groupPage, QLineEdit, IDC_RANGE_MAX)->setText(QStringLiteral("20"));
    CONTROL(groupPage, CMultiLineEdit, IDC_RANGE_DESCRIPTION)->setPlainText(QStringLiteral("重度"));

    // The topic: its text, option B's value, a new option C.
    QWidget *topicPage = frame.GetTopicPage();
    // Leaving the group commits range C, whose values so far stand only in the edits.
    Select(frame, shown, FindById(root, QStringLiteral("{T1}")));
    CONTROL(topicPage, CMultiLineEdit, IDC_TOPIC_TEXT)->setPlainText(QStringLiteral("问题一（修改）"));
    ClickRow(CONTROL(topicPage, CReportList, IDC_OPTION_LIST), 1);
    CONTROL(topicPage, QLineEdit, IDC_OPTION_VALUE)->setText(QStringLiteral("2"));
    CONTROL(topicPage, QPushButton, IDC_ADD_OPTION)->click();
    CONTROL(topicPage, QLineEdit, IDC_OPTION_VALUE)->setText(QStringLiteral("3"));
    CONTROL(topicPage, CMultiLineEdit, IDC_OPTION_TEXT)->setPlainText(QStringLiteral("严重"));
    CONTROL(topicPage, CMultiLineEdit, IDC_OPTION_REPORT)->setPlainText(QStringLiteral("症状严重"));
    // Going back to the root commits option C; without this step the save would miss its value and
    // texts.
    Select(frame, shown, root);

    QVERIFY(store.Save(QString(), true));
    CScaleStore reopened;
    QVERIFY(reopened.Load(path));
    CNodeData *again = reopened.GetRoot();
    // The tree in memory has to carry the modify count and timestamp of the save as well, or the
    // two texts would differ.
    QCOMPARE(again->ToXml(), root->ToXml());

    // Exactly the edited attributes differ from the original scale.
    auto original = fixtures::Load(kScaleXml);
    using Attributes = CNodeData::AttributeMap;
    QMap<QString, Attributes> expected;
    for (CNodeData *node : AllNodes(original.get()))
        expected.insert(node->GetId(), node->GetAttributes());
    expected[QStringLiteral("{R}")].insert(QStringLiteral("scale_modify_count"), QStringLiteral("1"));
    // The time of the save cannot be known beforehand, so it is taken from the reopened file and
    // is not itself tested.
    expected[QStringLiteral("{R}")].insert(QStringLiteral("scale_modify_timestamp"),
                                           again->GetAttribute(QStringLiteral("scale_modify_timestamp")));
    // A click on a strategy box carries the group's countable bit to everything below it.
    for (CNodeData *node : AllNodes(FindById(original.get(), QStringLiteral("{G}"))))
        expected[node->GetId()].insert(QStringLiteral("report_type"), QString::number(ReportTypeOf(node) | 1));
    // 19 is 16 + 2 + 1, so the group has two bits besides the countable one. This has to follow
    // the loop, which also visits the group and would overwrite the value.
    expected[QStringLiteral("{G}")].insert(QStringLiteral("report_type"), QStringLiteral("19"));
    expected[QStringLiteral("{B}")].insert(QStringLiteral("max"), QStringLiteral("12"));
    expected[QStringLiteral("{T1}")].insert(QStringLiteral("text"), QStringLiteral("问题一（修改）"));
    expected[QStringLiteral("{O2}")].insert(QStringLiteral("value"), QStringLiteral("2"));

    auto *group = static_cast<CGroupNode *>(FindById(again, QStringLiteral("{G}")));
    auto *topic = static_cast<CTopicNode *>(FindById(again, QStringLiteral("{T1}")));
    QCOMPARE(group->GetRangeCount(), 3);
    QCOMPARE(topic->GetOptionCount(), 3);
    // The ids of new nodes are made when they are created, so they are read from the reopened
    // tree; index 2 is the third place, behind A and B.
    const CNodeData *newRange = group->GetRange(2);
    const CNodeData *newOption = topic->GetOption(2);
    expected.insert(newRange->GetId(),
                    Attributes{{"id", newRange->GetId()},
                               {"name", "C"},
                               {"tagname", "range"},
                               {"report_type", "1"},
                               {"min", "13"},
                               {"max", "20"},
                               {"description", "重度"}});
    expected.insert(newOption->GetId(),
                    Attributes{{"id", newOption->GetId()},
                               {"name", "C"},
                               {"tagname", "option"},
                               {"report_type", "1"},
                               {"value", "3"},
                               {"text", "严重"},
                               {"description", "症状严重"}});
    const QList<CNodeData *> nodes = AllNodes(again);
    // The counts are compared first, because the loop walks only the nodes that exist and would
    // not notice a missing one.
    QCOMPARE(nodes.size(), expected.size());
    for (CNodeData *node : nodes)
        QCOMPARE(node->GetAttributes(), expected.value(node->GetId()));
}

void TestWorkFrame::replacingTheScaleEmptiesThePages()
{
    const QString path = m_folder.filePath(QStringLiteral("replaced.scl"));
    QVERIFY(WriteScaleText(path, ScalePassPhrase(), kScaleXml));
    CScaleStore store;
    QVERIFY(store.Load(path));
    CWorkFrameWnd frame;
    frame.WatchStore(&store);
    auto *text = CONTROL(frame.GetTopicPage(), CMultiLineEdit, IDC_TOPIC_TEXT);

    // A failed open leaves the page with its topic.
    frame.ShowNode(FindById(store.GetRoot(), QStringLiteral("{T1}")));
    QVERIFY(!store.Load(m_folder.filePath(QStringLiteral("missing.scl"))));
    QVERIFY(frame.GetTopicPage()->GetNode());

    // Opening a scale lets go of every node of the old one before it is deleted: typing left in
    // the page reaches no node of the new tree, even where a new node takes an old address.
    text->setPlainText(QStringLiteral("旧量表的输入"));
    // The same file gives a new tree with the same ids, so finding a node by its id would not tell
    // old from new.
    QVERIFY(store.Load(path));
    QCOMPARE(frame.GetTopicPage()->GetNode(), nullptr);
    QCOMPARE(frame.GetPage(), int(CWorkFrameWnd::NoPage));
    QCOMPARE(text->toPlainText(), QString());
    frame.Apply();
    // CommitNode picks the page by the node's kind, so going through all nodes tries both the
    // group page and the topic page.
    for (CNodeData *node : AllNodes(store.GetRoot()))
        frame.CommitNode(node);
    QVERIFY(!store.GetRoot()->ToXml().contains(QStringLiteral("旧量表的输入")));

    frame.ShowNode(FindById(store.GetRoot(), QStringLiteral("{G}")));
    // New replaces the tree as well, this time while the group page is in use.
    QVERIFY(store.New());
    QCOMPARE(frame.GetGroupPage()->GetNode(), nullptr);
    QVERIFY(frame.isHidden());
}

QTEST_MAIN(TestWorkFrame)

#include "tst_quarnix_workframe.moc"
