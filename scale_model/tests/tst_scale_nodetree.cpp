/*
 * Checks the node tree behind scales, reports and indexes: creating nodes by name, reading and
 * writing XML, child lists, paths, cloning, collecting, sorting and building an index from file
 * paths. Parents own their children, so a test frees the top node and the rest goes with it, and a
 * child taken out with RemoveChild lives on until another parent takes it. Load hands back a tree
 * even for bad input and reports success through its flag. IsValidNode tells whether a pointer
 * still belongs to a live node.
 */
#include "scale_model/include/AnswerSheet.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/tests/ScaleFixtures.h"

#include <QRegularExpression>
#include <QTest>

class TestNodeTree : public QObject
{
    Q_OBJECT

private slots:
    void createNode_data();
    void createNode();
    void freshNodes();
    void readKeepsFileAttributesOnly();
    void unknownElementsAreDropped();
    void writesAttributesInOrdinalOrder();
    void roundTrip();
    void badInput_data();
    void badInput();
    void childListRules();
    void paths();
    void liveness();
    void cloning();
    void collectAndSort();
    void indexPaths();
    void indexRootRenamesItself();
};

// CreateNode takes either a tag or a class name. An empty className in a row means that the call
// must return null, and the tag is then not looked at.
void TestNodeTree::createNode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("tag");
    QTest::newRow("tag") << "group"
                         << "CGroupNode"
                         << "group";
    QTest::newRow("class name") << "CGroupNode"
                                << "CGroupNode"
                                << "group";
    QTest::newRow("root") << "root"
                          << "CScaleRootNode"
                          << "root";
    QTest::newRow("options") << "options"
                             << "COptionGroupNode"
                             << "options";
    QTest::newRow("index item") << "indexitem"
                                << "CScaleIndex_ItemNode"
                                << "indexitem";
    QTest::newRow("index root") << "CScaleIndex_RootNode"
                                << "CScaleIndex_RootNode"
                                << "indexroot";
    // The tag regroot finds the class, but the node made from it reports an empty tag, so the name
    // used for creation cannot be read back from it.
    QTest::newRow("registry root has no tag") << "regroot"
                                              << "CScaleReg_RootNode"
                                              << "";
    QTest::newRow("report group") << "report_group"
                                  << "CReportItem_group"
                                  << "report_group";
    QTest::newRow("plain node") << "CNodeData"
                                << "CNodeData"
                                << "";
    // The same name turns up as an element in unknownElementsAreDropped, where the reader leaves
    // it out.
    QTest::newRow("report root is not registered") << "report_root"
                                                   << ""
                                                   << "";
    QTest::newRow("report option is not registered") << "CReportItem_option"
                                                     << ""
                                                     << "";
    QTest::newRow("abstract item") << "CScaleItem"
                                   << ""
                                   << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("case matters") << "Group"
                                  << ""
                                  << "";
}

void TestNodeTree::createNode()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, tag);
    // CreateNode returns a raw pointer that the caller owns, so the smart pointer frees the node
    // on both ways out of the test.
    std::unique_ptr<CNodeData> node(CNodeData::CreateNode(name));
    if (className.isEmpty()) {
        QVERIFY(!node);
        return;
    }
    QVERIFY(node);
    QCOMPARE(QString::fromLatin1(node->GetRuntimeClass()->className), className);
    QCOMPARE(node->GetTagName(), tag);
}

void TestNodeTree::freshNodes()
{
    COptionNode option;
    // A node made by its constructor starts with these three attributes. The keys come out sorted,
    // so the lists in these tests have to be written in that order.
    QCOMPARE(option.GetAttributes().keys(), (QStringList{"id", "report_type", "tagname"}));
    QCOMPARE(option.GetAttribute("report_type"), QStringLiteral("1"));
    QVERIFY(QRegularExpression("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$")
                .match(option.GetId())
                .hasMatch());
    QVERIFY(!option.IsShownInTree());
    CTopicNode topic;
    QVERIFY(topic.IsShownInTree());
    QCOMPARE(topic.GetImage(), 1);
    QVERIFY(CTopicNode().GetId() != topic.GetId());

    // A node made to be filled at once (read, copied, scored) has no id of its own; the next new
    // node has one again.
    std::unique_ptr<CNodeData> toFill(CNodeData::CreateToFill(&COptionNode::classInfo));
    QVERIFY(dynamic_cast<COptionNode *>(toFill.get()));
    // Compared with the fresh option above, just id is missing; report_type and tagname are still
    // set.
    QCOMPARE(toFill->GetAttributes().keys(), (QStringList{"report_type", "tagname"}));
    QVERIFY(!CTopicNode().GetId().isEmpty());
    QVERIFY(!CNodeData::CreateToFill(nullptr));
}

void TestNodeTree::readKeepsFileAttributesOnly()
{
    auto root = fixtures::Load(QStringLiteral("<root><topic name=\"only\"/></root>"));
    QCOMPARE(root->GetChildCount(), 1);
    // A fresh node would have id and report_type too. After a read they are absent unless the file
    // has them, so a read does not mix defaults into stored data.
    QCOMPARE(root->GetAttributes().keys(), QStringList{"tagname"});
    QCOMPARE(root->GetChild(0)->GetAttributes().keys(), (QStringList{"name", "tagname"}));
    QVERIFY(dynamic_cast<CTopicNode *>(root->GetChild(0)));
    QCOMPARE(root->GetChild(0)->GetParent(), root.get());
}

void TestNodeTree::unknownElementsAreDropped()
{
    bool ok = false;
    // Plain text, the comment, mystery and report_root all vanish without making the read fail.
    // The group named lost goes with its unknown parent and is not moved up to the root, which
    // leaves a and b as the two children.
    auto root = fixtures::Load(
        QStringLiteral("<root>text<group name=\"a\"/><!-- note --><mystery><group name=\"lost\"/></mystery>"
                       "<topic name=\"b\"/><report_root/></root>"),
        &ok);
    QVERIFY(ok);
    QCOMPARE(root->GetChildCount(), 2);
    QCOMPARE(root->GetChild(0)->GetName(), QStringLiteral("a"));
    QCOMPARE(root->GetChild(1)->GetName(), QStringLiteral("b"));
}

void TestNodeTree::writesAttributesInOrdinalOrder()
{
    CGroupNode group;
    group.SetName("n");
    // Ordinal order compares character codes: Z is 5A and i is 69, so Zeta comes before id.
    group.SetAttribute("Zeta", "upper case sorts first");
    QCOMPARE(group.ToXml(),
             QStringLiteral("<group Zeta=\"upper case sorts first\" id=\"%1\" name=\"n\" "
                            "report_type=\"1\" tagname=\"group\"/>")
                 .arg(group.GetId()));
    CNodeData plain;
    // A plain CNodeData has no tag and so no element name to write, which gives an empty text.
    QCOMPARE(plain.ToXml(), QString());
}

void TestNodeTree::roundTrip()
{
    CScaleRootNode root;
    root.SetName(QStringLiteral("抑郁量表 <\"&'>"));
    auto *topic = new CTopicNode;
    // XML parsers turn raw line breaks and tabs inside an attribute value into spaces, so this
    // text survives the round trip just if they are written as character references.
    topic->SetAttribute("text", QStringLiteral("第一行\n第二行\r\n\t缩进"));
    topic->SetAttribute("custom", QStringLiteral("kept"));
    root.AddChild(topic);
    auto *options = new COptionGroupNode;
    topic->AddChild(options);
    auto *option = new COptionNode;
    option->SetAttribute("value", "-3");
    options->AddChild(option);
    root.AddChild(new CRangeGroupNode);

    const QString xml = root.ToXml();
    bool ok = false;
    auto copy = fixtures::Load(xml, &ok);
    QVERIFY(ok);
    // Equal XML alone could hide a loss that happens in both writes, so the attribute maps are
    // compared with the original nodes as well.
    QCOMPARE(copy->ToXml(), xml);
    QCOMPARE(copy->GetAttributes(), root.GetAttributes());
    QCOMPARE(copy->GetChild(0)->GetAttributes(), topic->GetAttributes());
    QCOMPARE(copy->GetChild(0)->GetChild(0)->GetChild(0)->GetAttributes(), option->GetAttributes());
    QVERIFY(dynamic_cast<CRangeGroupNode *>(copy->GetChild(1)));
}

void TestNodeTree::badInput_data()
{
    QTest::addColumn<QString>("xml");
    // Well-formed XML with 300 groups inside each other, so that the depth alone is the reason to
    // refuse it.
    QString deep;
    for (int i = 0; i < 300; ++i)
        deep += QStringLiteral("<group>");
    for (int i = 0; i < 300; ++i)
        deep += QStringLiteral("</group>");
    QTest::newRow("not closed") << "<root><group name=\"a\"></root>";
    QTest::newRow("empty") << "";
    QTest::newRow("not xml") << "just text";
    // The element name and the tagname attribute disagree about what the node is. The read must
    // fail here although the XML itself is well formed.
    QTest::newRow("group claiming to be a topic") << "<root><group tagname=\"topic\"><topic/></group></root>";
    QTest::newRow("topic claiming to be the root") << "<root><topic tagname=\"root\"/></root>";
    QTest::newRow("nesting deeper than any scale") << "<root>" + deep + "</root>";
}

void TestNodeTree::badInput()
{
    QFETCH(QString, xml);
    // The flag starts as true, so the check below passes just if Load really sets it to false.
    bool ok = true;
    auto root = fixtures::Load(xml, &ok);
    QVERIFY(!ok);
    // What was read stays a consistent tree that can be scored and freed.
    CAnswerSheet sheet;
    // The report item belongs to the caller, and deleting it is harmless if the result is null.
    // Scoring walks what was read, and the smart pointer then frees that tree.
    delete root->CreateReportItem(sheet);
}

void TestNodeTree::childListRules()
{
    CGroupNode parent;
    auto *child = new CTopicNode;
    QVERIFY(parent.AddChild(child));
    // Listing a child twice would have the parent free it twice, so the second call is refused.
    QVERIFY(!parent.AddChild(child));
    QCOMPARE(parent.GetChildCount(), 1);
    QVERIFY(!parent.AddChild(nullptr));

    CGroupNode other;
    // RemoveChild unlinks the child but does not delete it, so it can be given to the other
    // parent, which frees it from then on.
    QVERIFY(parent.RemoveChild(child));
    QVERIFY(!parent.RemoveChild(child));
    QVERIFY(other.AddChild(child));
    QCOMPARE(child->GetParent(), &other);
}

void TestNodeTree::paths()
{
    CGroupNode a;
    auto *b = new CGroupNode;
    auto *c = new CTopicNode;
    a.AddChild(b);
    b->AddChild(c);
    a.SetName("a");
    b->SetName("b");
    c->SetName("c");
    QCOMPARE(c->GetPath("\\"), QStringLiteral("a\\b\\c"));
    // A node with an empty name is skipped along with its separator, so the path starts with b and
    // not with a backslash.
    a.SetName("");
    QCOMPARE(c->GetPath("\\"), QStringLiteral("b\\c"));
}

void TestNodeTree::liveness()
{
    auto *root = new CScaleRootNode;
    auto *group = new CGroupNode;
    auto *topic = new CTopicNode;
    root->AddChild(group);
    group->AddChild(topic);
    QVERIFY(IsValidNode(topic));
    delete root;
    // These pointers dangle after the delete, so IsValidNode has to judge them by address without
    // touching the memory behind them.
    QVERIFY(!IsValidNode(root));
    QVERIFY(!IsValidNode(group));
    QVERIFY(!IsValidNode(topic));
    QVERIFY(!IsValidNode(nullptr));
}

void TestNodeTree::cloning()
{
    auto source = fixtures::Load(QStringLiteral("<root id=\"r\" name=\"R\"><group id=\"g\">%1</group>%2</root>")
                                     .arg(fixtures::Topic("t1"), fixtures::Topic("t2")));
    source->SetMark(true);

    CScaleRootNode same;
    // The third argument chooses the ids: false keeps those of the source, which makes the XML
    // equal, and true gives each copied node a new one.
    QVERIFY(CNodeData::Clone(&same, source.get(), false, true));
    QCOMPARE(same.ToXml(), source->ToXml());
    QVERIFY(same.GetMark());

    CScaleRootNode fresh;
    CNodeData::Clone(&fresh, source.get(), true, true);
    QList<CNodeData *> before, after;
    source->CollectByTag(before, QString());
    fresh.CollectByTag(after, QString());
    QCOMPARE(after.size(), before.size());
    // Both lists were collected in the same way, so equal positions stand for a source node and
    // its copy. Name and class must match while the ids differ.
    for (int i = 0; i < before.size(); ++i) {
        QVERIFY(after[i]->GetId() != before[i]->GetId());
        QCOMPARE(after[i]->GetName(), before[i]->GetName());
        QCOMPARE(after[i]->GetRuntimeClass(), before[i]->GetRuntimeClass());
    }

    CScaleRootNode nothing;
    // An empty id list lets no child through. The top node is not filtered, so its attributes are
    // copied although its id is not listed.
    CNodeData::CloneFiltered(&nothing, source.get(), {});
    QCOMPARE(nothing.GetChildCount(), 0);
    QCOMPARE(nothing.GetAttributes(), source->GetAttributes());

    // A child left out takes its subtree with it, even descendants whose ids are listed.
    CScaleRootNode kept;
    CNodeData::CloneFiltered(&kept, source.get(), {"t2", "t1"});
    QCOMPARE(kept.GetChildCount(), 1);
    QCOMPARE(kept.GetChild(0)->GetId(), QStringLiteral("t2"));
    // The list names no node below t2, so t2 arrives without children.
    QCOMPARE(kept.GetChild(0)->GetChildCount(), 0);

    // Copying flags needs the source's class or a class derived from it.
    CTopicNode topic;
    QVERIFY(!topic.CopyFrom(source.get()));
    CGroupNode group;
    // The mark set on the source at the start of the test reaches the group through CopyFrom
    // alone.
    QVERIFY(group.CopyFrom(source.get()));
    QVERIFY(group.GetMark());
}

void TestNodeTree::collectAndSort()
{
    auto root = fixtures::Load(QStringLiteral("<root><group name=\"b\">%1</group>%2<group name=\"a\"/></root>")
                                   .arg(fixtures::Topic("t1"), fixtures::Topic("t2")));
    QList<CNodeData *> topics;
    root->CollectByTag(topics, "topic");
    QCOMPARE(topics.size(), 2);
    // Topic t1 sits inside group b, which comes before t2, so walking the tree in document order
    // meets it first.
    QCOMPARE(topics[0]->GetId(), QStringLiteral("t1"));
    // Sorting touches the direct children alone: b, t2, a become a, b, t2, and t1 stays inside b.
    root->SortChildren([](const CNodeData *l, const CNodeData *r) { return l->GetName() < r->GetName(); });
    QCOMPARE(root->GetChild(0)->GetName(), QStringLiteral("a"));
    QCOMPARE(root->GetChild(2)->GetName(), QStringLiteral("t2"));
}

void TestNodeTree::indexPaths()
{
    CScaleIndex_RootNode root;
    QVERIFY(root.AddPath("x.scl"));
    // The same file name directly under the root is added again and not merged, hence two
    // children.
    QVERIFY(root.AddPath("x.scl"));
    QCOMPARE(root.GetChildCount(), 2);

    CScaleIndex_RootNode tree;
    QVERIFY(tree.AddPath(QStringLiteral("所有量表\\a\\x.scl")));
    // In these cases the result is true just when the root itself gains a child. Here 所有量表 and a
    // already exist, so the call returns false although y.scl is added, as the count of 2 below
    // shows.
    QVERIFY(!tree.AddPath(QStringLiteral("所有量表\\a\\y.scl")));
    // A path that starts with a separator has an empty first part. Like an empty path, it is
    // refused and leaves the root with its one child.
    QVERIFY(!tree.AddPath(QStringLiteral("\\z.scl")));
    QVERIFY(!tree.AddPath(QString()));
    QCOMPARE(tree.GetChildCount(), 1);
    auto *folder = static_cast<CScaleIndexItem *>(tree.GetChild(0));
    auto *a = static_cast<CScaleIndexItem *>(folder->FindChildByName("a"));
    QVERIFY(dynamic_cast<CScaleIndex_GroupNode *>(a));
    QCOMPARE(a->GetChildCount(), 2);
    QVERIFY(dynamic_cast<CScaleIndex_ItemNode *>(a->GetChild(1)));
    QCOMPARE(a->GetChild(1)->GetPath("\\"), QStringLiteral("所有量表\\a\\y.scl"));
    // The rebuild's new groups and items carry fresh ids of their own.
    QVERIFY(!a->GetId().isEmpty());
    QVERIFY(a->GetChild(0)->GetId() != a->GetChild(1)->GetId());

    CScaleIndex_RootNode trailing;
    // A path ending in a separator gives one top child and nothing below it, so b gets no node.
    QVERIFY(trailing.AddPath("a\\b\\"));
    QCOMPARE(trailing.GetChildCount(), 1);
    QCOMPARE(trailing.GetChild(0)->GetChildCount(), 0);
}

void TestNodeTree::indexRootRenamesItself()
{
    // The template argument makes the index root the class that is filled, whatever the file's top
    // element is called. Both catalogue and mine are replaced by the fixed tag and name.
    auto root = fixtures::Load<CScaleIndex_RootNode>(
        QStringLiteral("<catalogue name=\"mine\"><indexitem name=\"s\" path=\"所有量表/s.scl\"/></catalogue>"));
    QCOMPARE(root->GetTagName(), QStringLiteral("indexroot"));
    QCOMPARE(root->GetName(), QStringLiteral("量表根节点"));
    QCOMPARE(root->GetChild(0)->GetAttribute("path"), QStringLiteral("所有量表/s.scl"));
}

QTEST_GUILESS_MAIN(TestNodeTree)
#include "tst_scale_nodetree.moc"
