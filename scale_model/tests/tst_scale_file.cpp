/*
 * Takes scale files through loading and saving as a whole: a node tree becomes XML, UTF-16LE text,
 * an enciphered container and a file, and loading goes the other way. The pass phrase comes from
 * an environment variable that is cleared around each test; set to empty, it switches to plain
 * files. A failed load must keep the tree in memory, and a failed save the file on disk. Further
 * tests hold the writer to the reader's rules, and the loader, the library scan and the index
 * reader to the same limits.
 */
#include "scale_model/include/EncryptionFile.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"
#include "scale_model/include/ScaleText.h"
#include "scale_model/tests/ScaleFixtures.h"

#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestScaleFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writeAndLoad();
    void loadTakesAnyTopElement();
    void loadFailures_data();
    void loadFailures();
    void plainFiles_data();
    void plainFiles();
    void failedWriteKeepsOldFile();
    void writerRefusesWhatTheReaderRefuses_data();
    void writerRefusesWhatTheReaderRefuses();
    void nonRegularFilesAreRefusedWithoutWaiting_data();
    void nonRegularFilesAreRefusedWithoutWaiting();
    void filesBeyondTheXmlBoundsAreRefused_data();
    void filesBeyondTheXmlBoundsAreRefused();
    void decodeStopsAtNul();

private:
    static QByteArray FileBytes(const QString &path);
};

// A valid document used by several tests. Its root has two children, topic and ranges, the count
// that writeAndLoad expects.
static const QString kScaleXml =
    QStringLiteral("<root id=\"{R}\" name=\"测试量表\" report_type=\"19\">"
                   "<topic id=\"{T1}\" name=\"1\" text=\"问题一\"><options>"
                   "<option id=\"{O0}\" value=\"0\" text=\"没有\"/><option id=\"{O1}\" value=\"1\" text=\"有\"/>"
                   "</options></topic>"
                   "<ranges><range min=\"0\" max=\"1\" description=\"正常\"/></ranges>"
                   "</root>");

// A file that cannot be opened also gives an empty array, so comparing a file before and after a
// call proves something just when the file is known to have content.
QByteArray TestScaleFile::FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QTest calls init before and cleanup after each data row, so a test that sets the variable and
// then fails cannot pass its setting on to the next.
void TestScaleFile::init()
{
    qunsetenv(kScalePassPhraseVariable);
}

void TestScaleFile::cleanup()
{
    qunsetenv(kScalePassPhraseVariable);
}

void TestScaleFile::writeAndLoad()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("所有量表/测试.scl"));
    QDir().mkpath(folder.filePath(QStringLiteral("所有量表")));

    CScaleRootNode source;
    QXmlStreamReader reader(kScaleXml);
    QVERIFY(LoadNodeFromMarkup(&source, reader));
    QVERIFY(WriteScaleFile(&source, path));

    // The file is a container: a multiple of 24 bytes, no readable text.
    const QByteArray bytes = FileBytes(path);
    QCOMPARE(bytes.size() % 24, 0);
    // The name is searched for in UTF-16LE, the form it has inside the payload. A search for its
    // UTF-8 bytes would find nothing even in a plain file.
    QVERIFY(!bytes.contains(EncodeScaleText(QStringLiteral("测试量表"))));

    CScaleRootNode loaded;
    QVERIFY(LoadScaleFile(&loaded, path));
    QCOMPARE(loaded.ToXml(), source.ToXml());
    QCOMPARE(loaded.GetId(), QStringLiteral("{R}"));
    QCOMPARE(loaded.GetChildCount(), 2);

    // Its text is the UTF-16LE XML of the root.
    QString text;
    QVERIFY(ReadScaleText(path, ScalePassPhrase(), text));
    QCOMPARE(text, source.ToXml());

    // Another pass phrase reads nothing.
    qputenv(kScalePassPhraseVariable, "some.other.phrase");
    // LoadScaleFile looks up the pass phrase on each call, so changing the variable is enough to
    // make the same file unreadable.
    CScaleRootNode other;
    QVERIFY(!LoadScaleFile(&other, path));
}

void TestScaleFile::loadTakesAnyTopElement()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("a.scl"));
    QVERIFY(WriteScaleText(path, ScalePassPhrase(), QStringLiteral("<scale name=\"x\"><topic name=\"t\"/></scale>")));
    CScaleRootNode root;
    QVERIFY(LoadScaleFile(&root, path));
    // The root node takes over the element name it finds and does not insist on "root".
    QCOMPARE(root.GetTagName(), QStringLiteral("scale"));
    QCOMPARE(root.GetName(), QStringLiteral("x"));
    QCOMPARE(root.GetChildCount(), 1);
    QVERIFY(!LoadScaleFile(nullptr, path));
}

void TestScaleFile::loadFailures_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<bool>("enciphered");
    // A null array stands for a file that is not created, while the array in the next row is empty
    // but not null and creates an empty file. loadFailures tells the two apart with isNull.
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray("") << false;
    QTest::newRow("not a multiple of 24") << QByteArray(25, 'x') << false;
    QTest::newRow("plain XML") << EncodeScaleText(kScaleXml) << false;
    QTest::newRow("not XML") << QByteArray("root without markup") << true;
    QTest::newRow("broken XML") << EncodeScaleText(QStringLiteral("<root><topic></root>")) << true;
    QTest::newRow("content after the top element")
        << EncodeScaleText(QStringLiteral("<root name=\"新\"><topic name=\"1\"/></root><root/>")) << true;
    // The first topic is complete when the error turns up, so a loader that filled the target
    // while parsing would already have changed it.
    QTest::newRow("broken after the first topics")
        << EncodeScaleText(QStringLiteral("<root name=\"新\"><topic name=\"1\"/><topic name=\"2\"></root>")) << true;
    // This markup is well formed. What is refused is a tagname attribute that contradicts the
    // element's own name.
    QTest::newRow("a group that claims to be a topic")
        << EncodeScaleText(QStringLiteral("<root name=\"新\"><topic name=\"1\"/><group tagname=\"topic\"/></root>"))
        << true;
}

void TestScaleFile::loadFailures()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(bool, enciphered);
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("bad.scl"));
    // The bytes go through CEncryptionFile because WriteScaleText takes text and encodes it, which
    // would rule out the row whose payload is not UTF-16.
    if (enciphered) {
        CEncryptionFile file;
        file.SetPassword(ScalePassPhrase());
        QVERIFY(file.Open(path, CEncryptionFile::OpenMode::Write));
        QVERIFY(file.Write(fileBytes.constData(), fileBytes.size()));
        QVERIFY(file.Commit());
    } else if (!fileBytes.isNull()) {
        QVERIFY(folder.writeFile(QStringLiteral("bad.scl"), fileBytes));
    }
    // A failed load leaves the scale that was there as it was, not partly replaced.
    CScaleRootNode root;
    QXmlStreamReader markup(kScaleXml);
    QVERIFY(LoadNodeFromMarkup(&root, markup));
    const QString before = root.ToXml();
    QVERIFY(!LoadScaleFile(&root, path));
    QCOMPARE(root.ToXml(), before);
}

void TestScaleFile::plainFiles_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<QString>("name");
    QTest::newRow("exact") << EncodeScaleText(kScaleXml) << QStringLiteral("测试量表");
    // The text ends at the first NUL; what follows is never parsed.
    QTest::newRow("NUL then garbage") << EncodeScaleText(kScaleXml) + QByteArray(2, '\0') + "garbage"
                                      << QStringLiteral("测试量表");
    // An odd trailing byte is no code unit.
    QTest::newRow("odd length") << EncodeScaleText(kScaleXml) + QByteArray(1, '\x41') << QStringLiteral("测试量表");
}

void TestScaleFile::plainFiles()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(QString, name);
    // Set but empty switches encryption off. Unsetting the variable would bring the default pass
    // phrase back.
    qputenv(kScalePassPhraseVariable, "");
    TempProgramFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("plain.scl"), fileBytes));
    CScaleRootNode root;
    QVERIFY(LoadScaleFile(&root, folder.filePath(QStringLiteral("plain.scl"))));
    QCOMPARE(root.GetName(), name);

    // Written plain, a scale is its UTF-16LE text as it is.
    const QString written = folder.filePath(QStringLiteral("written.scl"));
    QVERIFY(WriteScaleFile(&root, written));
    QCOMPARE(FileBytes(written), EncodeScaleText(root.ToXml()));
}

void TestScaleFile::failedWriteKeepsOldFile()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("a.scl"));
    QVERIFY(WriteScaleText(path, ScalePassPhrase(), kScaleXml));
    const QByteArray old = FileBytes(path);

    QString error;
    QVERIFY(!WriteScaleText(path, ScalePassPhrase(), QString(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(FileBytes(path), old);

    // A node without an element name makes no document: nothing is written.
    CScaleRootNode nameless;
    // The element name is kept among the attributes, so clearing them takes it away too.
    nameless.ClearAttributes();
    QVERIFY(!WriteScaleFile(&nameless, path));
    QCOMPARE(FileBytes(path), old);

    QVERIFY(!WriteScaleText(folder.filePath(QStringLiteral("missing/a.scl")), ScalePassPhrase(), kScaleXml, &error));
    QVERIFY(!error.isEmpty());
}

void TestScaleFile::writerRefusesWhatTheReaderRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("depth");
    // XML 1.0 has no way to hold the characters of the first three rows, not even as character
    // references, so the writer has to refuse them instead of escaping them. In the last row the
    // name is valid and the nesting alone is at fault.
    QTest::newRow("control character") << QStringLiteral("a\u0001b") << 1;
    QTest::newRow("non-character") << QStringLiteral("a\uFFFEb") << 1;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 1;
    QTest::newRow("300 levels") << QStringLiteral("深") << 300;
}

void TestScaleFile::writerRefusesWhatTheReaderRefuses()
{
    QFETCH(QString, name);
    QFETCH(int, depth);
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("a.scl"));
    QVERIFY(WriteScaleText(path, ScalePassPhrase(), kScaleXml));
    const QByteArray old = FileBytes(path);

    CScaleRootNode root;
    // The root counts as level 1. At depth 1 the loop does not run and the name goes to the root
    // itself; at depth 300 it hangs 299 groups one inside the other and the innermost gets the
    // name.
    CNodeData *parent = &root;
    for (int level = 1; level < depth; ++level) {
        auto *group = new CGroupNode;
        parent->AddChild(group);
        parent = group;
    }
    parent->SetName(name);
    QString error;
    QVERIFY(!WriteScaleFile(&root, path, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(FileBytes(path), old);

    // Tab and line breaks are kept, and so are characters beyond U+FFFF.
    parent->SetName(QStringLiteral("a\tb\r\nc") + QString::fromUcs4(U"\U0001F600"));
    // The deep tree would be refused with a valid name as well, so just the flat one is written
    // and read back.
    if (depth == 1) {
        QVERIFY(WriteScaleFile(&root, path, &error));
        CScaleRootNode read;
        // An XML parser turns raw tabs and line breaks in an attribute into spaces, so the name
        // comes back unchanged just when the writer stores them as character references.
        QVERIFY(LoadScaleFile(&read, path));
        QCOMPARE(read.GetName(), parent->GetName());
    }
}

void TestScaleFile::nonRegularFilesAreRefusedWithoutWaiting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << QStringLiteral("pipe");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("device") << QStringLiteral("device");
}

void TestScaleFile::nonRegularFilesAreRefusedWithoutWaiting()
{
    QFETCH(QString, kind);
    TempProgramFolder folder;
    QString path = folder.filePath(QStringLiteral("a.scl"));
    // Each kind would trouble a plain read in its own way: opening a pipe waits for a writer, a
    // folder has no bytes to give, and /dev/zero has no end.
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        path = QStringLiteral("/dev/zero");

    // Each reader in turn; a reader that waits on the pipe is set free by a writer that comes
    // and goes, and the test fails.
    const QList<std::function<bool()>> readers = {
        [&] {
            CScaleRootNode root;
            return LoadScaleFile(&root, path);
        },
        [&] { return ReadScaleIndexFile(path) != nullptr; },
        [&] {
            // Returns true for both kinds of wrong outcome, bytes delivered or a refusal without a
            // message, so that true means a failed check for all three readers.
            QByteArray bytes;
            QString error;
            return ReadWholeFile(path, 1024, bytes, &error) || error.isEmpty();
        },
    };
    for (const auto &reader : readers) {
        // The reader gets a thread of its own, so the test can stop waiting after 10 seconds. The
        // lambdas refer to the local path, which stays valid because each read is finished before
        // the loop goes on.
        std::future<bool> read = std::async(std::launch::async, reader);
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // The future's destructor waits for its thread, so the test would hang here if the
            // reader were not released first. Opening the write end ends the wait in open and
            // closing it gives end of file; O_NONBLOCK keeps this call from waiting itself.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            ::close(writer);
            read.wait();
            QFAIL("a reader waited on the file");
        }
        QVERIFY(!read.get());
    }
}

// A scale document whose top element carries the given attributes after its "id" and holds
// the given number of elements in all; declarations go before it.
static QString ScaleDocument(const QString &declarations, int attributes, int elements)
{
    // The id is the first attribute and the root the first element, so both loops start at 1. For
    // 256 attributes the names a1 to a255 are added, for 100,000 elements 99,999 groups. The
    // numbered names differ, since a repeated attribute would be refused for another reason.
    QString xml = declarations + QStringLiteral("<root id=\"{S}\"");
    for (int i = 1; i < attributes; ++i)
        xml += QStringLiteral(" a%1=\"%1\"").arg(i);
    xml += u'>';
    for (int i = 1; i < elements; ++i)
        xml += QStringLiteral("<group/>");
    return xml + QStringLiteral("</root>");
}

void TestScaleFile::filesBeyondTheXmlBoundsAreRefused_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("loads");
    QTest::newRow("50,000 attributes on one element") << ScaleDocument(QString(), 50000, 1) << false;
    QTest::newRow("257 attributes on one element") << ScaleDocument(QString(), 257, 1) << false;
    // The rows on either side of a limit pin it: 256 attributes on one element and 100,000
    // elements in all still load, one more does not.
    QTest::newRow("256 attributes on one element") << ScaleDocument(QString(), 256, 1) << true;
    QTest::newRow("100,001 elements") << ScaleDocument(QString(), 1, 100001) << false;
    QTest::newRow("100,000 elements") << ScaleDocument(QString(), 1, 100000) << true;
    // The element itself carries just its id. A parser would add the declared defaults, so
    // counting the attributes in the text would not be enough.
    QTest::newRow("50,000 default attributes declared")
        << ScaleDocument(fixtures::DefaultAttributesDeclared(QStringLiteral("root"), 50000), 1, 1) << false;
    QTest::newRow("an entity declared") << ScaleDocument(QStringLiteral("<!DOCTYPE root [<!ENTITY e \"x\">]>"), 1, 1)
                                        << false;
    // A document type is refused even when it declares nothing, and the XML declaration in front
    // must not hide it.
    QTest::newRow("a document type named only")
        << ScaleDocument(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE root>"), 1, 1) << false;
    // Text inside a comment declares nothing, so simply searching the document for the DOCTYPE
    // keyword would refuse too much.
    QTest::newRow("declarations inside a comment")
        << ScaleDocument(QStringLiteral("<!-- <!DOCTYPE root [<!ENTITY e \"x\">]> -->"), 1, 1) << true;
}

// Each reader of scale documents takes or refuses the same documents: the loader, the scale
// library's scan of a scale file, and the scale index (the same document with its top element
// named "indexroot").
void TestScaleFile::filesBeyondTheXmlBoundsAreRefused()
{
    QFETCH(QString, xml);
    QFETCH(bool, loads);
    TempProgramFolder folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("所有量表")));
    const QString path = folder.filePath(QStringLiteral("所有量表/big.scl"));
    // WriteScaleText also stores the documents that the readers refuse, which WriteScaleFile is
    // tested not to do, so it can set up both outcomes.
    QVERIFY(WriteScaleText(path, ScalePassPhrase(), xml));
    CScaleRootNode root;
    QCOMPARE(LoadScaleFile(&root, path), loads);

    // The item's file is found from the folder passed below, the root's name and the added path,
    // which is why big.scl was written under 所有量表.
    CScaleIndex_RootNode library;
    library.SetName(QStringLiteral("所有量表"));
    library.AddPath(QStringLiteral("big.scl"));
    QString why;
    QCOMPARE(ReadIndexItemScale(library.GetChild(0), folder.path() + u'/', ScalePassPhrase(), &why), loads);
    // A refusal has to give a reason, and a successful scan must leave the reason empty.
    QCOMPARE(why.isEmpty(), loads);

    // The index is plain UTF-8. The replacement also renames the root in the declarations, so they
    // still refer to the top element. It works on a copy because replace changes the string it is
    // called on.
    QVERIFY(folder.writeFile(QStringLiteral("index.xml"),
                             QString(xml).replace(QStringLiteral("root"), QStringLiteral("indexroot")).toUtf8()));
    QCOMPARE(ReadScaleIndexFile(folder.filePath(QStringLiteral("index.xml"))) != nullptr, loads);
}

void TestScaleFile::decodeStopsAtNul()
{
    const QByteArray bytes =
        EncodeScaleText(QStringLiteral("ab")) + QByteArray(2, '\0') + EncodeScaleText(QStringLiteral("cd"));
    QCOMPARE(DecodeScaleText(bytes.constData(), bytes.size()), QStringLiteral("ab"));
    // The length counts bytes. Three bytes hold one whole code unit and half of the next, which is
    // dropped; a single byte holds none and gives an empty string.
    QCOMPARE(DecodeScaleText(bytes.constData(), 3), QStringLiteral("a"));
    QCOMPARE(DecodeScaleText(bytes.constData(), 1), QString());
    QCOMPARE(EncodeScaleText(QStringLiteral("量")), QByteArray("\xcf\x91", 2));
}

QTEST_GUILESS_MAIN(TestScaleFile)
#include "tst_scale_file.moc"
