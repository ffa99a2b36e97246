/*
 * Tests the check tree's state propagation, its search by state and its mouse and keyboard
 * handling, and then the two functions that put a record's scales on such a tree. Most tests write
 * trees and states as short strings: BuildTree makes the items, SetStates gives them a starting
 * state, and States and Names turn results back into text for comparison. The last test works on a
 * copy of the real scale index, with a record whose answers are made up so that each finish state
 * occurs once.
 */
#include "core_module/data/DataContext.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/tests/CoreFixture.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "core_module/widgets/RecordTreeStates.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"

#include <QMap>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItemIterator>

using namespace core;

namespace {

// A tree written as "A(B(D E) C)": one letter per item, its children in parentheses.
QMap<QChar, QTreeWidgetItem *> BuildTree(CCheckTreeCtrl &tree, const QString &shape)
{
    // parents is the stack of open parentheses and last the newest item. In "A(B(D E) C)" the
    // first "(" pushes A, so B goes under A; the second pushes B for D and E; ")" pops B, so C
    // goes under A again. Blanks are skipped. A "(" needs a letter before it, and letters must
    // differ, as the map keeps one item per letter.
    QMap<QChar, QTreeWidgetItem *> items;
    QList<QTreeWidgetItem *> parents;
    QTreeWidgetItem *last = nullptr;
    for (const QChar c : shape) {
        if (c == u'(') {
            parents.append(last);
        } else if (c == u')') {
            parents.removeLast();
        } else if (c.isLetter()) {
            last = new QTreeWidgetItem(QStringList(QString(c)));
            if (parents.isEmpty())
                tree.addTopLevelItem(last);
            else
                parents.last()->addChild(last);
            items.insert(c, last);
        }
    }
    // Everything is opened so that the mouse test can find its items on screen and check that A
    // stays expanded.
    tree.expandAll();
    return items;
}

// States written as "A1 B0 C3", set without propagation, or read back in the same form.
void SetStates(CCheckTreeCtrl &tree, const QMap<QChar, QTreeWidgetItem *> &items, const QString &states)
{
    // "B3" gives item B state 3. Without propagation each item keeps exactly the state written,
    // whatever the order of the entries.
    for (const QString &entry : states.split(u' ', Qt::SkipEmptyParts))
        tree.SetCheckState(items.value(entry[0]), static_cast<CheckState>(entry.mid(1).toInt()), false);
}

QString States(const QMap<QChar, QTreeWidgetItem *> &items)
{
    // The map is ordered by letter, not by place in the tree, so expected strings list the states
    // alphabetically: R comes last even when it is the root.
    QStringList states;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        states << QString(it.key()) + QString::number(GetItemCheckState(it.value()));
    return states.join(u' ');
}

QString Names(const QList<QTreeWidgetItem *> &items)
{
    QString names;
    for (const QTreeWidgetItem *item : items)
        names += item->text(0);
    return names;
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending.
class TestCheckTree : public QObject
{
    Q_OBJECT

private slots:
    // In the state strings 0 means no check box, 1 unchecked, 2 partial and 3 checked. Each row
    // sets one item with propagation and expects both the final states and the order of the
    // signals.
    void propagation_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("after");
        // The items set, in the order they were announced.
        QTest::addColumn<QString>("announced");

        // The way down is pre-order: A, B, B's children D and E, then C. D was already 3 and is
        // announced all the same.
        QTest::newRow("partial item checked with everything below") << "A(B(D E) C)"
                                                                    << "A2 B2 C1 D3 E1"
                                                                    << "A3"
                                                                    << "A3 B3 C3 D3 E3"
                                                                    << "ABDEC";
        QTest::newRow("checked item unchecked with everything below") << "A(B(D E) C)"
                                                                      << "A3 B3 C3 D3 E3"
                                                                      << "A1"
                                                                      << "A1 B1 C1 D1 E1"
                                                                      << "ABDEC";
        // C joins B at 3, so A becomes 3; A and D now agree, so R becomes 3 too. On the way up
        // only the ancestors are announced, not the siblings.
        QTest::newRow("last unchecked child checks the parent and the climb goes on") << "R(A(B C) D)"
                                                                                      << "A2 B3 C1 D3 R2"
                                                                                      << "C3"
                                                                                      << "A3 B3 C3 D3 R3"
                                                                                      << "CAR";
        // B and C differ, so A becomes 2; a partial child is enough to make R partial as well.
        QTest::newRow("one child unchecked makes every ancestor partial") << "R(A(B C) D)"
                                                                          << "A3 B3 C3 D3 R3"
                                                                          << "B1"
                                                                          << "A2 B1 C3 D3 R2"
                                                                          << "BAR";
        // B already equals D's new state and only C differs, so a comparison with the first
        // sibling alone would wrongly give A state 3.
        QTest::newRow("a preceding sibling that differs makes the parent partial") << "A(B C D)"
                                                                                   << "A1 B3 C1 D1"
                                                                                   << "D3"
                                                                                   << "A2 B3 C1 D3"
                                                                                   << "DA";
        // C has no check box and does not count, so B alone decides and A becomes 3.
        QTest::newRow("siblings without a check box never make the parent partial") << "A(B C)"
                                                                                    << "A1 B1 C0"
                                                                                    << "B3"
                                                                                    << "A3 B3 C0"
                                                                                    << "BA";
        // A keeps state 0 and is not announced, yet the climb does not end there: R still changes
        // from 1 to 3.
        QTest::newRow("a parent without a check box is skipped, its parent still follows") << "R(A(B))"
                                                                                           << "R1 A0 B1"
                                                                                           << "B3"
                                                                                           << "A0 B3 R3"
                                                                                           << "BR";
        // B is 1 and C is 3. A cannot show that they differ, but R above it must become 2.
        QTest::newRow("a parent without a check box is skipped when its children differ") << "R(A(B C))"
                                                                                          << "R3 A0 B3 C3"
                                                                                          << "B1"
                                                                                          << "A0 B1 C3 R2"
                                                                                          << "BR";
        // Taking away A's check box is not passed on, so B stays 3 and only A is announced.
        QTest::newRow("state 0 changes only the item itself") << "A(B)"
                                                              << "A3 B3"
                                                              << "A0"
                                                              << "A0 B3"
                                                              << "A";
        // On the way down state 0 is no barrier, unlike on the way up: B and C both go from 0 to
        // 3.
        QTest::newRow("an item without a check box gets one from its ancestor") << "A(B(C))"
                                                                                << "A1 B0 C0"
                                                                                << "A3"
                                                                                << "A3 B3 C3"
                                                                                << "ABC";
        QTest::newRow("top-level items have no parent to update") << "A B"
                                                                  << "A1 B3"
                                                                  << "A3"
                                                                  << "A3 B3"
                                                                  << "A";
    }

    void propagation()
    {
        QFETCH(QString, shape);
        QFETCH(QString, before);
        QFETCH(QString, set);
        QFETCH(QString, after);
        QFETCH(QString, announced);
        CCheckTreeCtrl tree;
        const auto items = BuildTree(tree, shape);
        SetStates(tree, items, before);

        QString heard;
        // Connected only after SetStates, so that the starting states are not recorded in heard.
        connect(&tree, &CCheckTreeCtrl::checkStateChanged, this, [&](QTreeWidgetItem *item, int state) {
            // The new state must already be stored on the item when the signal arrives, so that
            // listeners can read it back.
            QCOMPARE(int(GetItemCheckState(item)), state);
            heard += item->text(0);
        });
        QVERIFY(tree.SetCheckState(items.value(set[0]), static_cast<CheckState>(set.mid(1).toInt()), true));
        QCOMPARE(States(items), after);
        QCOMPARE(heard, announced);
    }

    // A null item is refused with false and without a signal.
    void setWithoutItemFails()
    {
        CCheckTreeCtrl tree;
        QSignalSpy spy(&tree, &CCheckTreeCtrl::checkStateChanged);
        QVERIFY(!tree.SetCheckState(nullptr, kChecked, true));
        QCOMPARE(spy.count(), 0);
    }

    void collectItemsByState()
    {
        CCheckTreeCtrl tree;
        QList<QTreeWidgetItem *> found;
        // An empty tree has no item to start from, so the search reports false.
        QVERIFY(!tree.CollectItemsByState(found, kChecked));

        const auto items = BuildTree(tree, "A(B(D E) C) F");
        SetStates(tree, items, "A3 B3 C1 D3 E1 F3");
        QVERIFY(tree.CollectItemsByState(found, kChecked));
        // Pre-order from the first top-level item only: F lies under a later one.
        QCOMPARE(Names(found), QStringLiteral("ABD"));
        found.clear();
        // The search is limited to B and its subtree: C is unchecked too, but lies outside it.
        QVERIFY(tree.CollectItemsByState(found, kUnchecked, items.value(u'B')));
        QCOMPARE(Names(found), QStringLiteral("E"));
    }

    void mouseAndKeyboard_data()
    {
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QString>("afterClick");
        QTest::addColumn<QString>("afterSpace");
        // The click takes A from 1 to 3 and B follows by propagation; the space key then takes
        // both back to 1. A tree that is not checkable keeps 1 throughout.
        QTest::newRow("checkable") << true << "A3 B3"
                                   << "A1 B1";
        QTest::newRow("not checkable") << false << "A1 B1"
                                       << "A1 B1";
    }

    void mouseAndKeyboard()
    {
        QFETCH(bool, checkable);
        QFETCH(QString, afterClick);
        QFETCH(QString, afterSpace);
        CCheckTreeCtrl tree;
        tree.SetCheckable(checkable);
        const auto items = BuildTree(tree, "A(B) C");
        SetStates(tree, items, "A1 B1 C1");
        tree.resize(300, 200);
        tree.show();
        // The item rectangles and mouse positions used below need a window that is really shown
        // and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QTreeWidgetItem *a = items.value(u'A');
        QTreeWidgetItem *c = items.value(u'C');
        // The current item starts on C, so that the later check proves that the click moved it to
        // A.
        tree.setCurrentItem(c);

        const QRect box = tree.StateIconRect(a);
        QVERIFY(!box.isEmpty());
        QCOMPARE(tree.HitTest(box.center(), nullptr), CCheckTreeCtrl::HitStateIcon);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
        // The first five characters are the states of A and B, as in "A3 B3"; C is left out.
        QCOMPARE(States(items).left(5), afterClick);
        // The click on the check box selects the item as well.
        QCOMPARE(tree.currentItem(), a);

        // The space key acts on the current item, which is A since the click.
        QTest::keyClick(&tree, Qt::Key_Space);
        QCOMPARE(States(items).left(5), afterSpace);

        // A double click on the check box neither collapses nor expands.
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, box.center());
        QVERIFY(a->isExpanded());

        // A click on the label selects without changing the state.
        tree.setCurrentItem(c);
        // Read afresh, because the double click just sent may have changed the states.
        const QString before = States(items);
        const QRect label = tree.visualItemRect(a);
        // A point 8 pixels to the right of the check box, at the middle of the row's height, lies
        // on the label.
        const QPoint onLabel(box.right() + 8, label.center().y());
        QCOMPARE(tree.HitTest(onLabel, nullptr), CCheckTreeCtrl::HitLabel);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, onLabel);
        QCOMPARE(tree.currentItem(), a);
        QCOMPARE(States(items), before);
    }

    void spaceOnItemWithoutCheckBoxDoesNothing()
    {
        CCheckTreeCtrl tree;
        const auto items = BuildTree(tree, "A(B)");
        SetStates(tree, items, "A0 B1");
        tree.setCurrentItem(items.value(u'A'));
        // B below A does have a check box, so the test also shows that the key is not passed on to
        // the children.
        QSignalSpy spy(&tree, &CCheckTreeCtrl::checkStateChanged);
        QTest::keyClick(&tree, Qt::Key_Space);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(States(items), QStringLiteral("A0 B1"));
    }

    // The record's scales on its scale tree: never begun 1, begun with the file's answers 2 or
    // 3, a file that cannot be read 0; groups follow their scales.
    void recordStates()
    {
        CoreProgramFolder folder(true);
        QVERIFY(folder.isValid());
        QVERIFY(folder.connect());
        CScaleIndex_RootNode index;
        // The test works on its own copy, so the scale added below does not get into the shared
        // index of the data context.
        QVERIFY(CNodeData::Clone(&index, GetDataContext().GetScaleIndex(), false, true));
        QList<CNodeData *> scales;
        index.CollectByTag(scales, QStringLiteral("indexitem"));
        // Scales 0, 1 and 2 are used by position below.
        QVERIFY(scales.size() >= 3);
        // A fourth scale whose file is missing.
        auto *missing = static_cast<CNodeData *>(CNodeData::CreateNode(QStringLiteral("CScaleIndex_ItemNode")));
        missing->SetName(QStringLiteral("缺失"));
        missing->SetAttribute(QStringLiteral("path"), QStringLiteral("所有量表\\缺失.scl"));
        missing->SetAttribute(QStringLiteral("id"), QStringLiteral("{MISSING}"));
        scales[0]->GetParent()->AddChild(missing);

        CMedicalRecord record;
        // Scale 0 begun with one answer, scale 1 never begun, scale 2 answered whole.
        CScaleRootNode *first = OpenIndexItemScale(scales[0]);
        CScaleRootNode *third = OpenIndexItemScale(scales[2]);
        QVERIFY(first && third);
        const QList<CNodeData *> firstTopics = CollectTopics(first);
        record.SetAnswer(firstTopics[0]->GetId(), QStringLiteral("x"));
        // An answer under the scale's own id makes the scale count as begun. The missing scale
        // gets nothing else and is expected at 0, while scale 1 has no such answer and is expected
        // at 1.
        record.SetAnswer(scales[0]->GetId(), QStringLiteral("1"));
        for (CNodeData *topic : CollectTopics(third))
            record.SetAnswer(topic->GetId(), QStringLiteral("x"));
        record.SetAnswer(scales[2]->GetId(), QStringLiteral("1"));
        record.SetAnswer(missing->GetId(), QStringLiteral("1"));
        // The opened scales belong to the test. They can go now, because the record holds its
        // answers by id and no topic is needed any more.
        delete first;
        delete third;

        CCheckTreeCtrl tree;
        QVERIFY(CNodeData::InsertIntoTree(&tree, &index, nullptr));
        SetTreeStates(record, tree, tree.topLevelItem(0));
        // Reads the state through the item the node currently points to, so these checks must come
        // before the index is inserted into the second tree.
        const auto state = [](const CNodeData *node) { return GetItemCheckState(node->GetTreeItem()); };
        QCOMPARE(state(scales[0]), kPartial);
        QCOMPARE(state(scales[1]), kUnchecked);
        QCOMPARE(state(scales[2]), kChecked);
        QCOMPARE(state(missing), kNoCheckBox);
        // The scales differ: their groups and the root are partial.
        QCOMPARE(state(&index), kPartial);

        // Ticking the record's scales: only those in its set; without a record all unchecked.
        CCheckTreeCtrl ticks;
        QVERIFY(CNodeData::InsertIntoTree(&ticks, &index, nullptr));
        // Ticks follow the record's scale set, not its answers: scale 1 has no answers and is
        // ticked, scales 0 and 2 have answers and are not.
        record.AddScale(scales[1]->GetId());
        CheckRecordScales(&record, ticks, ticks.topLevelItem(0));
        QList<QTreeWidgetItem *> checked;
        QVERIFY(ticks.CollectItemsByState(checked, kChecked));
        QCOMPARE(checked, QList<QTreeWidgetItem *>{scales[1]->GetTreeItem()});
        CheckRecordScales(nullptr, ticks, ticks.topLevelItem(0));
        QList<QTreeWidgetItem *> unchecked;
        QVERIFY(ticks.CollectItemsByState(unchecked, kUnchecked));
        // Without a record groups and the root are unchecked as well as scales, so the number
        // found must equal the number of all items in the tree.
        int itemCount = 0;
        for (QTreeWidgetItemIterator it(&ticks); *it; ++it)
            ++itemCount;
        QCOMPARE(unchecked.size(), itemCount);
    }
};

QTEST_MAIN(TestCheckTree)

#include "tst_core_checktree.moc"
