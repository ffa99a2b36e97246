/*
 * Shows small scales in a real main window, works the tree with simulated mouse events, and checks
 * the model, the tree items and the page next to them. Open() creates the window for a test and
 * sets m_dlg and m_tree; nodes and items are then looked up by the names they display, so a name
 * that is looked up must be unique in its scale. A drag is BeginDrag, some MoveTo calls and
 * ReleaseAt, or DragOnto for the whole of it. TreeShowsModel then compares items and nodes in both
 * directions. cleanup() destroys the window after each test and each data row, so no selection or
 * unfinished drag is carried over.
 */
#include "scale_editor/src/WorkFrameWnd.h"
#include "scale_editor/tests/EditorFixtures.h"
#include "scale_editor/tests/MainWindowFixture.h"
#include "scale_editor/tests/PageFixture.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"

#include "tests/support/TempProgramFolder.h"

#include <QScrollBar>

using namespace quarnix;

using namespace editorfixtures;
using namespace mainwindow;

// The scale tree of the main window: its drop rules, dragging with the mouse (hover selection,
// the left margin, releasing outside, scrolling at the edges), and the double click.
class TestScaleTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dropRules_data();
    void dropRules();
    void groupDroppedOnItsParentGoesLast();
    void hoveredTargetsAreSelectedAndCommitThePage();
    void releaseNearTheLeftEdgeMovesNothing();
    void releaseOutsideDropsOnTheLastTarget();
    void cursorAtAnEdgeScrollsEverySixthMove();
    void doubleClickNeitherExpandsNorCollapses();

private:
    // Opens the scale of xml in a shown main window.
    CQuarnixDlg *Open(const QString &xml);

    // Declared before m_dlg and so destroyed after it: the folder outlives the window that was
    // opened from it.
    TempProgramFolder m_folder;
    std::unique_ptr<CQuarnixDlg> m_dlg;
    // Borrowed from the window in m_dlg and good only as long as that lives, so cleanup() clears
    // both.
    CDragTreeCtrl *m_tree = nullptr;
};

// 量表: 甲组 (甲一 (题三), 题一), 乙组 (题二), 题零.
static const QString kTreeXml =
    QStringLiteral("<root id=\"{R}\" name=\"量表\">"
                   "<group id=\"{G1}\" name=\"甲组\"><group id=\"{G11}\" name=\"甲一\">"
                   "<topic id=\"{T3}\" name=\"题三\" text=\"三\"/></group>"
                   "<topic id=\"{T1}\" name=\"题一\" text=\"一\"><options><option id=\"{O1}\" name=\"A\" "
                   "value=\"1\"/></options></topic>"
                   "<ranges><range id=\"{A}\" name=\"A\" min=\"0\" max=\"1\"/></ranges></group>"
                   "<group id=\"{G2}\" name=\"乙组\"><topic id=\"{T2}\" name=\"题二\" text=\"二\"/></group>"
                   "<topic id=\"{T0}\" name=\"题零\" text=\"零\"/>"
                   "</root>");

// True when the tree below item shows exactly the nodes of node's subtree that trees show.
static bool TreeShowsModel(QTreeWidgetItem *item, CNodeData *node)
{
    // The link is checked both ways, item to node and node to item, since a move that updates just
    // one of them would leave the tree looking right.
    if (NodeFromTreeItem(item) != node || item->text(0) != node->GetName() || node->GetTreeItem() != item)
        return false;
    int shown = 0;
    for (int i = 0; i < node->GetChildCount(); ++i) {
        CNodeData *child = node->GetChild(i);
        // A hidden child is passed over without advancing shown, so the two indexes drift apart.
        // 甲组 has three child nodes, 甲一, 题一 and its ranges, but just two items.
        if (!child->IsShownInTree())
            continue;
        // The range check has to come first: QTreeWidgetItem::child() returns null past the end,
        // and the recursion would use that pointer.
        if (shown >= item->childCount() || !TreeShowsModel(item->child(shown), child))
            return false;
        ++shown;
    }
    // The loop finds missing or wrong items; this comparison finds surplus ones, such as an item
    // left behind at its old place.
    return shown == item->childCount();
}

void TestScaleTree::initTestCase()
{
    qunsetenv(kScalePassPhraseVariable);
}

void TestScaleTree::init()
{
    m_dlg.reset();
}

void TestScaleTree::cleanup()
{
    m_dlg.reset();
    m_tree = nullptr;
}

CQuarnixDlg *TestScaleTree::Open(const QString &xml)
{
    m_dlg = ShowEditor(m_folder, xml);
    // A failed start gives null here and as the return value, which the tests catch with
    // QVERIFY(Open(...)). The window stays owned by m_dlg; the caller must not delete it.
    m_tree = m_dlg ? m_dlg->GetTree() : nullptr;
    return m_dlg.get();
}

void TestScaleTree::dropRules_data()
{
    // The names refer to kTreeXml. Together the rows say that a group may go to another group or
    // the root, a topic only to a group, and that the root never moves.
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("group onto group") << "甲一"
                                      << "乙组" << true;
    QTest::newRow("group onto root") << "甲一"
                                     << "量表" << true;
    QTest::newRow("topic onto group") << "题一"
                                      << "乙组" << true;
    // 题零 lies directly under the root and may leave it, although the next row shows that no topic
    // can be dropped there.
    QTest::newRow("topic of the root onto group") << "题零"
                                                  << "甲组" << true;
    QTest::newRow("topic onto root") << "题一"
                                     << "量表" << false;
    QTest::newRow("topic onto topic") << "题一"
                                      << "题二" << false;
    QTest::newRow("group onto topic") << "乙组"
                                      << "题二" << false;
    QTest::newRow("root onto group") << "量表"
                                     << "乙组" << false;
    QTest::newRow("group onto itself") << "甲组"
                                       << "甲组" << false;
    QTest::newRow("group below itself") << "甲组"
                                        << "甲一" << false;
    // Refused on two grounds: the target lies inside the dragged group, and it is a topic.
    QTest::newRow("group far below itself") << "甲组"
                                            << "题三" << false;
}

void TestScaleTree::dropRules()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    QVERIFY(Open(kTreeXml));
    CNodeData *root = m_dlg->GetDocument()->GetRoot();
    // Both nodes are fetched before the drag and compared after it, so the move has to carry over
    // the node object itself; a copy with the same content would fail.
    CNodeData *draggedNode = NodeNamed(m_tree, dragged);
    CNodeData *targetNode = NodeNamed(m_tree, target);
    // Serves two ends: a refused drop must leave this text unchanged, and after an allowed one the
    // number of "tagname=" in it gives the number of nodes to expect.
    const QString before = root->ToXml();

    // The rule is asked for directly and then tried with the mouse, so the predicate and the drag
    // cannot drift apart unnoticed.
    QCOMPARE(m_tree->IsDropAllowed(ItemNamed(m_tree, dragged), ItemNamed(m_tree, target)), allowed);
    DragOnto(m_tree, ItemNamed(m_tree, dragged), ItemNamed(m_tree, target));
    QVERIFY(!m_tree->IsDragging());

    if (allowed) {
        QCOMPARE(draggedNode->GetParent(), targetNode);
        QCOMPARE(targetNode->GetChild(targetNode->GetChildCount() - 1), draggedNode);
        QCOMPARE(m_tree->currentItem(), draggedNode->GetTreeItem());
        // Nothing else changed: the moved subtree kept its nodes, ids and attributes.
        QCOMPARE(AllNodes(root).size(), before.count(QStringLiteral("tagname=")));
        QVERIFY(root->ToXml().contains(draggedNode->ToXml()));
    } else {
        QCOMPARE(root->ToXml(), before);
    }
    QVERIFY(TreeShowsModel(m_tree->topLevelItem(0), root));
    // TreeShowsModel was given just the first top-level item, so a stray second one must be ruled
    // out separately.
    QCOMPARE(m_tree->topLevelItemCount(), 1);
}

void TestScaleTree::groupDroppedOnItsParentGoesLast()
{
    QVERIFY(Open(kTreeXml));
    CNodeData *first = NodeNamed(m_tree, QStringLiteral("甲组"));
    // A drop on the present parent is a real move to the end: 甲一, 题一, ranges becomes 题一, ranges,
    // 甲一. The ranges node has no name, hence the empty string in the list below.
    DragOnto(m_tree, ItemNamed(m_tree, QStringLiteral("甲一")), ItemNamed(m_tree, QStringLiteral("甲组")));
    QCOMPARE(ChildNames(first), QStringList({"题一", QString(), "甲一"})); // the ranges stay in between
    // The hidden ranges node leaves no gap here: 甲一 is child 2 of the node but child 1 of the
    // item.
    QCOMPARE(ChildTexts(first->GetTreeItem()), QStringList({"题一", "甲一"}));
    QVERIFY(TreeShowsModel(m_tree->topLevelItem(0), m_dlg->GetDocument()->GetRoot()));
}

void TestScaleTree::hoveredTargetsAreSelectedAndCommitThePage()
{
    QVERIFY(Open(kTreeXml));
    CWorkFrameWnd *frame = m_dlg->GetWorkFrame();
    QTreeWidgetItem *topicItem = ItemNamed(m_tree, QStringLiteral("题一"));
    QTreeWidgetItem *second = ItemNamed(m_tree, QStringLiteral("乙组"));
    QTreeWidgetItem *sub = ItemNamed(m_tree, QStringLiteral("甲一"));
    // Collapsed on purpose, so that finding it expanded later proves that hovering opened it.
    second->setExpanded(false);
    // Taken before the topic is edited, so the end of the test can show that the edit is the one
    // difference.
    const QString before = m_dlg->GetDocument()->GetRoot()->ToXml();

    m_tree->setCurrentItem(topicItem);
    QCOMPARE(frame->GetPage(), int(CWorkFrameWnd::TopicPage));
    // Changes the edit control only; the text is looked for in the node after the drag has moved
    // the selection away from this page.
    CONTROL(frame->GetTopicPage(), CMultiLineEdit, IDC_TOPIC_TEXT)->setPlainText(QStringLiteral("改过的题干"));

    BeginDrag(m_tree, topicItem);
    QVERIFY(m_tree->IsDragging());
    QCOMPARE(m_tree->currentItem(), topicItem);

    // A topic is no target: the selection stays.
    MoveTo(m_tree, CenterOf(m_tree, ItemNamed(m_tree, QStringLiteral("题二"))));
    QCOMPARE(m_tree->GetDropHighlight(), nullptr);
    QCOMPARE(m_tree->currentItem(), topicItem);

    // A group is: it becomes the target, is selected, expanded and shown; the topic page was
    // committed on leaving.
    MoveTo(m_tree, CenterOf(m_tree, second));
    QCOMPARE(m_tree->GetDropHighlight(), second);
    QCOMPARE(m_tree->currentItem(), second);
    QVERIFY(second->isExpanded());
    QCOMPARE(frame->GetPage(), int(CWorkFrameWnd::GroupPage));
    QCOMPARE(frame->GetGroupPage()->GetNode(), NodeFromTreeItem(second));
    QCOMPARE(NodeFromTreeItem(topicItem)->GetText(), QStringLiteral("改过的题干"));

    MoveTo(m_tree, CenterOf(m_tree, sub));
    QCOMPARE(m_tree->currentItem(), sub);
    // The page is still the group page, but it must have switched to the newly hovered node.
    QCOMPARE(frame->GetGroupPage()->GetNode(), NodeFromTreeItem(sub));

    // The root takes no topic: the last target stays.
    MoveTo(m_tree, CenterOf(m_tree, ItemNamed(m_tree, QStringLiteral("量表"))));
    QCOMPARE(m_tree->GetDropHighlight(), nullptr);
    // Highlight and selection part here: 甲一 stays selected though nothing is highlighted. The
    // release below moves nothing, so it is not the selection that decides where a drop goes.
    QCOMPARE(m_tree->currentItem(), sub);

    // Released without a target: nothing moves; only the edited text changed.
    ReleaseAt(m_tree, CenterOf(m_tree, ItemNamed(m_tree, QStringLiteral("量表"))));
    QVERIFY(!m_tree->IsDragging());
    // Only 题一 has the text 一, so the replacement changes exactly one place.
    QString expected = before;
    expected.replace(QStringLiteral("text=\"一\""), QStringLiteral("text=\"改过的题干\""));
    QCOMPARE(m_dlg->GetDocument()->GetRoot()->ToXml(), expected);
}

void TestScaleTree::releaseNearTheLeftEdgeMovesNothing()
{
    QVERIFY(Open(kTreeXml));
    const QString before = m_dlg->GetDocument()->GetRoot()->ToXml();
    QTreeWidgetItem *second = ItemNamed(m_tree, QStringLiteral("乙组"));
    BeginDrag(m_tree, ItemNamed(m_tree, QStringLiteral("题一")));
    MoveTo(m_tree, CenterOf(m_tree, second));
    QCOMPARE(m_tree->GetDropHighlight(), second);

    // The height is that of 乙组, which had just accepted the drag, so the small x alone is what
    // takes the target away.
    const QPoint nearEdge(19, CenterOf(m_tree, second).y());
    MoveTo(m_tree, nearEdge);
    QCOMPARE(m_tree->GetDropHighlight(), nullptr);
    ReleaseAt(m_tree, nearEdge);
    QCOMPARE(m_dlg->GetDocument()->GetRoot()->ToXml(), before);

    // Twenty pixels in, the same item takes the drop.
    DragOnto(m_tree, ItemNamed(m_tree, QStringLiteral("题一")), second);
    // The topic was dragged a second time here, which also shows that the drag without a target
    // left nothing behind to block the next one.
    QCOMPARE(ChildNames(NodeFromTreeItem(second)), QStringList({"题二", "题一"}));
}

void TestScaleTree::releaseOutsideDropsOnTheLastTarget()
{
    QVERIFY(Open(kTreeXml));
    QTreeWidgetItem *second = ItemNamed(m_tree, QStringLiteral("乙组"));
    BeginDrag(m_tree, ItemNamed(m_tree, QStringLiteral("题零")));
    MoveTo(m_tree, CenterOf(m_tree, second));
    // Lies 40 pixels to the right of the viewport, where no item can be hit. Unlike the left
    // margin, leaving on this side keeps the last target.
    const QPoint outside(m_tree->viewport()->width() + 40, CenterOf(m_tree, second).y() + 200);
    MoveTo(m_tree, outside);
    QCOMPARE(m_tree->GetDropHighlight(), second);
    ReleaseAt(m_tree, outside);
    QCOMPARE(ChildNames(NodeFromTreeItem(second)), QStringList({"题二", "题零"}));
    QCOMPARE(ChildTexts(m_tree->topLevelItem(0)), QStringList({"甲组", "乙组"}));
}

void TestScaleTree::cursorAtAnEdgeScrollsEverySixthMove()
{
    QString xml = QStringLiteral("<root name=\"长量表\"><group name=\"组\">");
    for (int i = 1; i <= 60; ++i)
        xml += QStringLiteral("<topic name=\"题%1\"/>").arg(i);
    QVERIFY(Open(xml + QStringLiteral("</group></root>")));
    QScrollBar *scroll = m_tree->verticalScrollBar();
    QVERIFY(scroll->maximum() > 10);

    BeginDrag(m_tree, ItemNamed(m_tree, QStringLiteral("题1")));
    const int height = m_tree->viewport()->height();
    // Five pixels from the bottom scroll and twelve do not, so the two points enclose the limit of
    // the scrolling margin.
    const QPoint nearBottom(80, height - 5);
    const QPoint aboveMargin(80, height - 12);
    // Twelve moves in a row near the bottom edge: two scrolls of one line, whatever the count
    // of moves before.
    for (int i = 0; i < 12; ++i)
        MoveTo(m_tree, nearBottom);
    QCOMPARE(scroll->value(), 2);
    // Moves just outside the margin do not scroll.
    for (int i = 0; i < 12; ++i)
        MoveTo(m_tree, aboveMargin);
    QCOMPARE(scroll->value(), 2);
    for (int i = 0; i < 18; ++i)
        MoveTo(m_tree, nearBottom);
    // At one line for six moves, 18 moves add 3 to the 2 from before; the 12 moves near the top
    // then take 2 off and leave 3. The runs are multiples of six, so it does not matter at which
    // count a run begins.
    QCOMPARE(scroll->value(), 5);
    // Near the top edge it scrolls back up.
    for (int i = 0; i < 12; ++i)
        MoveTo(m_tree, QPoint(80, 3));
    QCOMPARE(scroll->value(), 3);
    // An x of 5 is within the left margin, so the drag ends without moving the topic.
    ReleaseAt(m_tree, QPoint(5, 3));
}

void TestScaleTree::doubleClickNeitherExpandsNorCollapses()
{
    QVERIFY(Open(kTreeXml));
    QTreeWidgetItem *first = ItemNamed(m_tree, QStringLiteral("甲组"));
    QTreeWidgetItem *second = ItemNamed(m_tree, QStringLiteral("乙组"));
    // With one group open and the other closed, a double click that toggled would show in either
    // direction.
    second->setExpanded(false);
    QTest::mouseDClick(m_tree->viewport(), Qt::LeftButton, {}, CenterOf(m_tree, first));
    QTest::mouseDClick(m_tree->viewport(), Qt::LeftButton, {}, CenterOf(m_tree, second));
    QVERIFY(first->isExpanded());
    QVERIFY(!second->isExpanded());
    // The double click still selects the item; only its expanding is suppressed.
    QCOMPARE(m_tree->currentItem(), second);
}

QTEST_MAIN(TestScaleTree)

#include "tst_quarnix_scaletree.moc"
