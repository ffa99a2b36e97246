/*
 * Checks the changes an editor makes to a scale tree: clearing a node, storing whole numbers as
 * attribute text, moving nodes, adding and removing ranges and options, and keeping the save
 * counters and timestamp. Trees are mostly loaded from short XML texts, changed through the node
 * methods and then inspected in place. A refused move has to leave the tree as it was, and a
 * removed range or option passes to the caller, who deletes it.
 */
#include "scale_model/tests/ScaleFixtures.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

// The editing operations the scale editor uses on a scale tree.
class TestNodeEditing : public QObject
{
    Q_OBJECT

private slots:
    void clearDropsChildrenAndEveryAttribute();
    void integerAttributes_data();
    void integerAttributes();
    void moveNode_data();
    void moveNode();
    void moveToOwnParentGoesToTheEnd();
    void addAndRemoveRangesAndOptions();
    void saveBookkeeping();
};

void TestNodeEditing::clearDropsChildrenAndEveryAttribute()
{
    auto root = fixtures::Load(QStringLiteral("<root id=\"r\" name=\"R\"><group id=\"g\"/></root>"));
    CNodeData *group = root->GetChild(0);
    root->Clear();
    QCOMPARE(root->GetChildCount(), 0);
    QVERIFY(root->GetAttributes().isEmpty());
    // Clear has deleted the group, so the pointer dangles here. It may be handed to IsValidNode
    // but not dereferenced.
    QVERIFY(!IsValidNode(group));
}

void TestNodeEditing::integerAttributes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("read");
    QTest::newRow("number") << QStringLiteral("42") << 42;
    QTest::newRow("negative") << QStringLiteral("-7") << -7;
    QTest::newRow("absent") << QString() << 0;
    QTest::newRow("not a number") << QStringLiteral("abc") << 0;
}

void TestNodeEditing::integerAttributes()
{
    QFETCH(QString, stored);
    QFETCH(int, read);
    CNodeData node;
    // A null text stands for an attribute that was never set, which must read as 0 just like text
    // that is not a number.
    if (!stored.isNull())
        node.SetAttribute(QStringLiteral("n"), stored);
    QCOMPARE(node.GetAttributeInt(QStringLiteral("n")), read);
    node.SetAttributeInt(QStringLiteral("n"), -12);
    QCOMPARE(node.GetAttribute(QStringLiteral("n")), QStringLiteral("-12"));
}

// Tree: root r with groups a and b; a holds group a1, which holds topic t.
void TestNodeEditing::moveNode_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("group to sibling") << "a"
                                      << "b" << true;
    QTest::newRow("topic to root") << "t"
                                   << "r" << true;
    QTest::newRow("onto itself") << "a"
                                 << "a" << false;
    // Moving a under a1 would make a its own ancestor and cut both off from the root. The next row
    // checks the same rule two levels down.
    QTest::newRow("under its child") << "a"
                                     << "a1" << false;
    QTest::newRow("under its grandchild") << "a"
                                          << "t" << false;
    QTest::newRow("root has no parent") << "r"
                                        << "b" << false;
}

void TestNodeEditing::moveNode()
{
    QFETCH(QString, moved);
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    auto root = fixtures::Load(QStringLiteral(
        "<root id=\"r\"><group id=\"a\"><group id=\"a1\"><topic id=\"t\"/></group></group><group id=\"b\"/></root>"));
    QList<CNodeData *> nodes;
    // An empty tag collects the nodes of any tag, the root included, which the rows naming r rely
    // on.
    root->CollectByTag(nodes, QString());
    auto find = [&](const QString &id) {
        for (CNodeData *n : nodes) {
            if (n->GetId() == id)
                return n;
        }
        // The cast gives both return statements the same type, which the lambda needs to deduce
        // its result.
        return static_cast<CNodeData *>(nullptr);
    };
    CNodeData *node = find(moved);
    CNodeData *newParent = find(target);
    // Both the old parent and the XML are taken before the move, as they could not be recovered
    // afterwards. For r the old parent is null.
    CNodeData *oldParent = node->GetParent();
    const QString before = root->ToXml();

    QCOMPARE(CNodeData::MoveNode(node, newParent), accepted);
    if (accepted) {
        QCOMPARE(node->GetParent(), newParent);
        QCOMPARE(newParent->GetChild(newParent->GetChildCount() - 1), node);
        for (int i = 0; i < oldParent->GetChildCount(); ++i)
            QVERIFY(oldParent->GetChild(i) != node);
    } else {
        QCOMPARE(root->ToXml(), before);
        QCOMPARE(node->GetParent(), oldParent);
    }
}

void TestNodeEditing::moveToOwnParentGoesToTheEnd()
{
    auto root = fixtures::Load(QStringLiteral("<root><group id=\"a\"/><group id=\"b\"/></root>"));
    CNodeData *a = root->GetChild(0);
    // Node a goes from index 0 to 1 and the count stays 2, so the move takes it out of the list
    // before appending it.
    QVERIFY(CNodeData::MoveNode(a, root.get()));
    QCOMPARE(root->GetChildCount(), 2);
    QCOMPARE(root->GetChild(1), a);

    // A node whose parent is gone (or that has none) stays where it is.
    CGroupNode orphan;
    // Unlike r in the moveNode rows, the orphan is no ancestor of its target, so the lack of a
    // parent is the one reason to refuse it.
    QVERIFY(!CNodeData::MoveNode(&orphan, root.get()));
    QCOMPARE(root->GetChildCount(), 2);
}

void TestNodeEditing::addAndRemoveRangesAndOptions()
{
    auto root = fixtures::Load(QStringLiteral("<root><group><topic/></group></root>"));
    auto *group = static_cast<CGroupNode *>(root->GetChild(0));
    QVERIFY(!group->RemoveRange(root.get())); // no "ranges" child yet

    CNodeData *first = CNodeData::CreateNode(QStringLiteral("range"));
    QVERIFY(group->AddRange(first));
    QCOMPARE(group->GetChildCount(), 2);
    QCOMPARE(group->GetChild(1)->GetTagName(), QStringLiteral("ranges")); // made last
    CNodeData *second = CNodeData::CreateNode(QStringLiteral("range"));
    QVERIFY(group->AddRange(second));
    QCOMPARE(group->GetChildCount(), 2); // the container is reused
    QCOMPARE(group->GetRangeCount(), 2);
    QCOMPARE(group->GetRange(1), second);

    // RemoveRange unlinks the node without deleting it. A second call finds it no longer in the
    // container and returns false.
    QVERIFY(group->RemoveRange(first));
    QVERIFY(IsValidNode(first)); // the caller deletes it
    QVERIFY(!group->RemoveRange(first));
    QCOMPARE(group->GetRangeCount(), 1);
    delete first;

    // The topic is still child 0 because AddRange put the "ranges" container after it.
    auto *topic = static_cast<CTopicNode *>(group->GetChild(0));
    CNodeData *option = CNodeData::CreateNode(QStringLiteral("option"));
    QVERIFY(topic->AddOption(option));
    QCOMPARE(topic->GetOptionCount(), 1);
    QCOMPARE(topic->GetChild(0)->GetTagName(), QStringLiteral("options"));
    QVERIFY(topic->RemoveOption(option));
    QCOMPARE(topic->GetOptionCount(), 0);
    delete option;
}

void TestNodeEditing::saveBookkeeping()
{
    // The time is 08:07:09.035, and the expected text shows that no part is padded with zeros:
    // 8:7:9 and 35.
    const QDateTime utc(QDate(2013, 1, 5), QTime(8, 7, 9, 35), Qt::UTC);
    QCOMPARE(CScaleRootNode::ModifyTimestampText(utc), QStringLiteral("2013-1-5 8:7:9 35"));

    CScaleRootNode root;
    QCOMPARE(root.GetModifyCount(), 0);
    root.IncrementModifyCount();
    root.IncrementModifyCount();
    QCOMPARE(root.GetAttribute(QStringLiteral("scale_modify_count")), QStringLiteral("2"));
    root.ResetModifyCount();
    root.ResetUseTimes();
    QCOMPARE(root.GetAttribute(QStringLiteral("scale_modify_count")), QStringLiteral("0"));
    QCOMPARE(root.GetAttribute(QStringLiteral("scale_use_times")), QStringLiteral("0"));

    const QDateTime before = QDateTime::currentDateTimeUtc();
    root.UpdateModifyTimestamp();
    const QString stamp = root.GetAttribute(QStringLiteral("scale_modify_timestamp"));
    // Month and day must start with 1 to 9, so a padded month such as 01 fails the match. The
    // first group captures the year for the check below.
    const QRegularExpression form(QStringLiteral("^(\\d+)-([1-9]\\d?)-([1-9]\\d?) (\\d+):(\\d+):(\\d+) (\\d+)$"));
    const auto match = form.match(stamp);
    QVERIFY2(match.hasMatch(), qPrintable(stamp));
    QCOMPARE(match.captured(1).toInt(), before.date().year());
}

QTEST_MAIN(TestNodeEditing)
#include "tst_scale_nodeediting.moc"
