/*
 * Loads a small node tree from XML, inserts it into a QTreeWidget and compares the items with the
 * nodes: root, group and topic get one, ranges and options do not. It then follows the link
 * between node and item in both directions and checks that it is cut when the nodes go first.
 */
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/tests/ScaleFixtures.h"

#include <QTest>
#include <QTreeWidget>

class TestNodeTreeWidget : public QObject
{
    Q_OBJECT

private slots:
    void insertsShownNodesOnly();
};

void TestNodeTreeWidget::insertsShownNodesOnly()
{
    auto root = fixtures::Load(QStringLiteral("<root name=\"R\"><group name=\"G\">%1</group>"
                                              "<ranges><range name=\"A\"/></ranges></root>")
                                   .arg(fixtures::Topic("t1")));
    QTreeWidget tree;
    QVERIFY(!CNodeData::InsertIntoTree(nullptr, root.get(), nullptr));
    QVERIFY(CNodeData::InsertIntoTree(&tree, root.get(), nullptr));
    QCOMPARE(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *rootItem = tree.topLevelItem(0);
    QCOMPARE(rootItem->text(0), QStringLiteral("R"));
    QCOMPARE(rootItem->childCount(), 1); // the ranges are kept out
    QTreeWidgetItem *topicItem = rootItem->child(0)->child(0);
    QCOMPARE(topicItem->text(0), QStringLiteral("t1"));
    QCOMPARE(topicItem->childCount(), 0); // options are kept out
    QVERIFY(rootItem->isExpanded());

    CNodeData *topic = root->GetChild(0)->GetChild(0);
    QCOMPARE(NodeFromTreeItem(topicItem), topic);
    QCOMPARE(topic->GetTreeItem(), topicItem);
    // The widget still owns topicItem, so the item outlives its node and must now report null.
    root.reset();
    QCOMPARE(NodeFromTreeItem(topicItem), nullptr);
}

QTEST_MAIN(TestNodeTreeWidget)
#include "tst_scale_nodetreewidget.moc"
