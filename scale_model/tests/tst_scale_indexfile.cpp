/*
 * Checks how a scale index tree is saved to and loaded from its file, and how an index item takes
 * over the id and name of the scale it points to. Write tests start from SampleIndex and compare
 * trees through Shape, which flattens a tree into text lines. Read tests put chosen bytes in the
 * file instead, so encodings and damage are set row by row. Each test works in a TempProgramFolder
 * of its own.
 */
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

// Qt Test runs the private slots in order. A slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once per row.
class TestScaleIndexFile : public QObject
{
    Q_OBJECT

private slots:
    void writeAndReadBack();
    void encodings_data();
    void encodings();
    void unreadableFiles_data();
    void unreadableFiles();
    void failedWriteKeepsOldFile();
    void indexItemTakesItsScale_data();
    void indexItemTakesItsScale();
};

static std::unique_ptr<CScaleIndex_RootNode> SampleIndex()
{
    auto root = std::make_unique<CScaleIndex_RootNode>();
    root->SetName(QStringLiteral("所有量表"));
    root->AddPath(QStringLiteral("情绪\\抑郁\\PHQ-9.scl"));
    root->AddPath(QStringLiteral("情绪\\GAD-7.scl"));
    root->AddPath(QStringLiteral("DASS-21.scl"));
    QList<CNodeData *> items;
    root->CollectByTag(items, QStringLiteral("indexitem"));
    // Ids are fixed, such as {ID-GAD-7.scl} for GAD-7.scl. GetPath runs while the root is still
    // named 所有量表, so that name is part of the stored path and stays there when a test renames the
    // root.
    for (CNodeData *item : items) {
        item->SetAttribute(QStringLiteral("id"), QStringLiteral("{ID-%1}").arg(item->GetName()));
        item->SetAttribute(QStringLiteral("path"), item->GetPath(QStringLiteral("\\")));
    }
    return root;
}

// Every node as "depth tag attributes", in pre-order.
static QStringList Shape(CNodeData *node, int depth = 0)
{
    // GAD-7.scl of SampleIndex gives "2 id={ID-GAD-7.scl} name=GAD-7.scl path=所有量表\情绪\GAD-7.scl
    // tagname=indexitem". The depth tells apart trees that list the same nodes but nest them
    // differently.
    QStringList lines;
    QStringList attributes;
    const auto &map = node->GetAttributes();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        attributes << it.key() + QLatin1Char('=') + it.value();
    lines << QStringLiteral("%1 %2").arg(depth).arg(attributes.join(QLatin1Char(' ')));
    for (int i = 0; i < node->GetChildCount(); ++i)
        lines += Shape(node->GetChild(i), depth + 1);
    return lines;
}

void TestScaleIndexFile::writeAndReadBack()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(kScaleIndexFileName);
    auto written = SampleIndex();
    QVERIFY(WriteScaleIndexFile(*written, path));

    auto read = ReadScaleIndexFile(path);
    QVERIFY(read);
    // Reading names the root "量表根节点"; everything else comes back as written.
    written->SetName(QStringLiteral("量表根节点"));
    // Shape shows attributes and nesting but not the C++ class of a node, so the dynamic casts
    // below check that separately.
    QCOMPARE(Shape(read.get()), Shape(written.get()));
    QVERIFY(dynamic_cast<CScaleIndex_GroupNode *>(read->GetChild(0)));
    QCOMPARE(read->GetChild(0)->GetChild(1)->GetAttribute(QStringLiteral("path")),
             QStringLiteral("所有量表\\情绪\\GAD-7.scl"));
    QVERIFY(dynamic_cast<CScaleIndex_ItemNode *>(read->GetChild(0)->GetChild(1)));

    // The file is UTF-8 text.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(QStringLiteral("所有量表\\情绪\\抑郁\\PHQ-9.scl").toUtf8()));
}

void TestScaleIndexFile::encodings_data()
{
    // There is no XML declaration here, so a row can put its own in front or go without one.
    const QString xml = QStringLiteral("<catalogue name=\"别的名字\"><indexitem id=\"{A}\" name=\"量表甲\" "
                                       "path=\"所有量表/甲.scl\"/></catalogue>");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << xml.toUtf8();
    QTest::newRow("UTF-8 with mark") << QByteArray("\xef\xbb\xbf") + xml.toUtf8();
    QStringEncoder le(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("UTF-16LE with mark") << QByteArray(le(xml));
    QStringEncoder be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    QTest::newRow("UTF-16BE with mark") << QByteArray(be(xml));
    QTest::newRow("UTF-8 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + xml.toUtf8();
    // Without WriteBom the encoder writes no mark, and the text has no declaration, so the reader
    // has just the byte pattern to go by: < becomes 3C 00.
    QStringEncoder bare(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16LE without mark") << QByteArray(bare(xml));
    QStringEncoder gb18030("GB18030");
    QTest::newRow("GB18030 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"GB18030\"?>\n")
            + QByteArray(gb18030(xml));
    QStringEncoder utf7("UTF-7");
    QTest::newRow("UTF-7 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?>") + QByteArray(utf7(xml));
}

void TestScaleIndexFile::encodings()
{
    QFETCH(QByteArray, bytes);
    TempProgramFolder folder;
    QVERIFY(folder.writeFile(kScaleIndexFileName, bytes));
    auto root = ReadScaleIndexFile(folder.filePath(kScaleIndexFileName));
    QVERIFY(root);
    // Whatever the file calls its root, it reads back as the index root.
    QCOMPARE(root->GetTagName(), QStringLiteral("indexroot"));
    QCOMPARE(root->GetName(), QStringLiteral("量表根节点"));
    QCOMPARE(root->GetChildCount(), 1);
    QCOMPARE(root->GetChild(0)->GetName(), QStringLiteral("量表甲"));
    // Forward slashes in a stored path are kept as they are.
    QCOMPARE(root->GetChild(0)->GetAttribute(QStringLiteral("path")), QStringLiteral("所有量表/甲.scl"));
}

void TestScaleIndexFile::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A null array means no file is made. QByteArray("") in the next row is empty but not null,
    // and gives a file of zero bytes.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not XML") << QByteArray("index");
    QTest::newRow("unclosed") << QByteArray("<indexroot><indexgroup name=\"a\"></indexroot>");
    QTest::newRow("two top elements") << QByteArray("<indexroot/><indexroot/>");
    QTest::newRow("unknown encoding declared") << QByteArray("<?xml version=\"1.0\" encoding=\"x-none\"?><indexroot/>");
    QTest::newRow("not in the encoding declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><indexroot name=\"\xff\"/>");
    // Its characters are what the reader parses, so the declaration is seen and refused.
    QTest::newRow("document type declaration in UTF-7")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-!DOCTYPE indexroot+AD4-+ADw-indexroot/+AD4-");
}

void TestScaleIndexFile::unreadableFiles()
{
    QFETCH(QByteArray, bytes);
    TempProgramFolder folder;
    if (!bytes.isNull())
        QVERIFY(folder.writeFile(kScaleIndexFileName, bytes));
    QVERIFY(!ReadScaleIndexFile(folder.filePath(kScaleIndexFileName)));
}

void TestScaleIndexFile::failedWriteKeepsOldFile()
{
    TempProgramFolder folder;
    auto root = SampleIndex();
    QVERIFY(!WriteScaleIndexFile(*root, folder.filePath(QStringLiteral("missing/index.xml"))));

    const QString path = folder.filePath(kScaleIndexFileName);
    QVERIFY(WriteScaleIndexFile(*root, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    // QFile does not open a file that is already open, so it must be closed before the second read
    // below.
    file.close();
    // An element name that XML cannot carry makes no document: the file stays as it was.
    root->GetChild(0)->SetTagName(QStringLiteral("bad name"));
    QVERIFY(!WriteScaleIndexFile(*root, path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
}

void TestScaleIndexFile::indexItemTakesItsScale_data()
{
    // The scale file's text (null: no file), the pass phrase it is written with, and the item's
    // attributes after reading it (empty: refused, the item as it was).
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("writtenWith");
    QTest::addColumn<QString>("attributes");
    const QString key = QStringLiteral("钥匙");
    // The item as the test sets it up, before it has a path attribute. The test compares with the
    // same literal to tell refusal from success, so both texts must change together.
    const QString kept = QStringLiteral("id={OLD} name=a.scl");
    QTest::newRow("scale") << QStringLiteral("<root id=\"{S}\" name=\"量表\"><topic name=\"t\"/></root>") << key
                           << QStringLiteral("id={S} name=量表 path=所有量表\\组\\a.scl");
    // A missing name is no reason to refuse: the old name a.scl gives way to an empty one, while
    // the path still ends in the file name a.scl.
    QTest::newRow("scale without a name")
        << QStringLiteral("<root id=\"{S}\"/>") << key << QStringLiteral("id={S} name= path=所有量表\\组\\a.scl");
    QTest::newRow("missing file") << QString() << key << kept;
    QTest::newRow("other pass phrase") << QStringLiteral("<root id=\"{S}\" name=\"量表\"/>") << QStringLiteral("别的")
                                       << kept;
    QTest::newRow("top element not root") << QStringLiteral("<scale id=\"{S}\" name=\"量表\"/>") << key << kept;
    QTest::newRow("root without id") << QStringLiteral("<root name=\"量表\"/>") << key << kept;
    // The id and name stand before the damage, so a reader could already have them when it meets
    // the error. The item must stay untouched even so.
    QTest::newRow("damaged after the top element's start")
        << QStringLiteral("<root id=\"{S}\" name=\"量表\"><topic></root>") << key << kept;
    QTest::newRow("not XML") << QStringLiteral("量表") << key << kept;
}

void TestScaleIndexFile::indexItemTakesItsScale()
{
    QFETCH(QString, text);
    QFETCH(QString, writtenWith);
    QFETCH(QString, attributes);
    TempProgramFolder folder;
    // The folders on disk mirror the tree built below, root name included: 所有量表\组\a.scl there is
    // 所有量表/组/a.scl here.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("所有量表/组")));
    if (!text.isNull())
        QVERIFY(WriteScaleText(folder.filePath(QStringLiteral("所有量表/组/a.scl")), writtenWith, text));

    CScaleIndex_RootNode root;
    root.SetName(QStringLiteral("所有量表"));
    root.AddPath(QStringLiteral("组\\a.scl"));
    CNodeData *item = root.GetChild(0)->GetChild(0);
    item->SetAttribute(QStringLiteral("id"), QStringLiteral("{OLD}"));
    QString why;
    const bool read = ReadIndexItemScale(item, folder.path() + QLatin1Char('/'), QStringLiteral("钥匙"), &why);
    QCOMPARE(Shape(item).constFirst(), QStringLiteral("0 %1 tagname=indexitem").arg(attributes));
    QCOMPARE(read, attributes != QStringLiteral("id={OLD} name=a.scl"));
    QCOMPARE(why.isEmpty(), read);
}

// The tests need no window, so a QCoreApplication is enough. The moc file is included because the
// Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestScaleIndexFile)
#include "tst_scale_indexfile.moc"
