/*
 * Checks how a library folder on disk becomes a catalogue tree and in what order a recursive
 * folder walk reports its entries. Each library test has its own program folder and root node:
 * ScanScaleLibrary goes first, CheckScaleFiles then works on the same root, and Dump turns the
 * tree into one string, so a single comparison covers names, nesting, order, paths and ids. The
 * last test calls EnumFilesRecursive directly on a temporary folder.
 */
#include "core_module/data/tests/CoreFixture.h"
#include "core_module/manage/ScaleLibrary.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScalePassPhrase.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace core;

namespace {

QString SmallScale(const QString &id, const QString &name)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside id stays as it is.
    // Nothing is escaped: the arguments must be free of quotes, "&" and "<".
    return QStringLiteral("<root id=\"%1\" name=\"%2\"><topic id=\"{T}\" name=\"1\" text=\"t\"/></root>").arg(id, name);
}

// The tree as text: a group as name(children), an item as name@path#id.
QString Dump(const CNodeData *node)
{
    // The tag alone decides, so children of an indexitem would not show up in the text.
    if (node->GetTagName() == QLatin1String("indexitem"))
        return QStringLiteral("%1@%2#%3")
            .arg(node->GetName(), node->GetAttribute(QStringLiteral("path")), node->GetId());
    QStringList children;
    for (int i = 0; i < node->GetChildCount(); ++i)
        children.append(Dump(node->GetChild(i)));
    // A group without children still prints its brackets, as in "x()", so an empty folder left in
    // the tree would fail the comparison.
    return node->GetName() + QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

class TestScaleLibrary : public QObject
{
    Q_OBJECT

private slots:
    // Every readable scale file of the library, at any depth and with its extension in any letter
    // case, is catalogued under its folders, sorted by name; damaged, plain and misnamed files,
    // and folders left without scales, are not.
    void scansTheLibrary()
    {
        CoreProgramFolder folder;
        QVERIFY(folder.isValid());
        QVERIFY(folder.writeScale(QStringLiteral("所有量表/情绪/PHQ.scl"),
                                  SmallScale(QStringLiteral("{P}"), QStringLiteral("PHQ"))));
        QVERIFY(folder.writeScale(QStringLiteral("所有量表/a/b/G.SCL"),
                                  SmallScale(QStringLiteral("{G}"), QStringLiteral("GAD"))));
        // This file and the next share a display name and are written in reverse, so the expected
        // 1.scl before 2.scl cannot come from the order of writing.
        QVERIFY(folder.writeScale(QStringLiteral("所有量表/x/2.scl"),
                                  SmallScale(QStringLiteral("{S2}"), QStringLiteral("同名"))));
        QVERIFY(folder.writeScale(QStringLiteral("所有量表/x/1.scl"),
                                  SmallScale(QStringLiteral("{S1}"), QStringLiteral("同名"))));
        // The content is a good scale; only the missing dot in the file name can keep it out.
        QVERIFY(folder.writeScale(QStringLiteral("所有量表/x/abcscl"),
                                  SmallScale(QStringLiteral("{N}"), QStringLiteral("no dot"))));
        // Stored like the good scales, with an id and a name, but its top element is not "root".
        QVERIFY(folder.writeScale(QStringLiteral("所有量表/x/notroot.scl"),
                                  QStringLiteral("<scale id=\"{R}\" name=\"r\"/>")));
        QVERIFY(folder.folder().writeFile(QStringLiteral("所有量表/坏/damaged.scl"), QByteArray(48, 'x')));
        QVERIFY(folder.folder().writeFile(QStringLiteral("所有量表/plain.xml"),
                                          SmallScale(QStringLiteral("{X}"), QStringLiteral("plain")).toUtf8()));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("所有量表/空")));

        CScaleIndex_RootNode root;
        ScanScaleLibrary(root, folder.path());
        QVERIFY(CheckScaleFiles(&root, folder.path(), ScalePassPhrase()));
        // Paths are expected with backslashes and from the library folder down, though the files
        // were written with forward slashes.
        QCOMPARE(Dump(&root),
                 QStringLiteral("所有量表(a(b(GAD@所有量表\\a\\b\\G.SCL#{G})) "
                                "x(同名@所有量表\\x\\1.scl#{S1} 同名@所有量表\\x\\2.scl#{S2}) "
                                "情绪(PHQ@所有量表\\情绪\\PHQ.scl#{P}))"));
    }

    void emptyOrMissingLibraryLeavesTheRoot()
    {
        CoreProgramFolder folder;
        CScaleIndex_RootNode root;
        ScanScaleLibrary(root, folder.path());
        QVERIFY(!CheckScaleFiles(&root, folder.path(), ScalePassPhrase()));
        QCOMPARE(Dump(&root), QStringLiteral("所有量表()"));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("所有量表/空")));
        // The root already scanned is used again, now with an empty sub-folder on disk.
        ScanScaleLibrary(root, folder.path());
        CheckScaleFiles(&root, folder.path(), ScalePassPhrase());
        QCOMPARE(Dump(&root), QStringLiteral("所有量表()"));
    }

    // Sub-folders are walked before the callback sees them; a linked folder is not entered.
    void walksFoldersFirst()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
        QFile(dir.filePath(QStringLiteral("a/b/f"))).open(QIODevice::WriteOnly);
        QFile(dir.filePath(QStringLiteral("a/g"))).open(QIODevice::WriteOnly);
        // The link leads back to the top folder, so a walk that entered it would come round to
        // itself.
        QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("a/loop"))));
        QStringList seen;
        QCOMPARE(EnumFilesRecursive(
                     dir.path(),
                     [&](const QFileInfo &entry) { seen.append(QDir(dir.path()).relativeFilePath(entry.filePath())); }),
                 1);
        // Inside a, folder b gives f and then itself, g and the link follow, and a comes last.
        // Five entries are seen while the call returns 1, so the result does not count entries.
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("a/b/f"), QStringLiteral("a/b"), QStringLiteral("a/g"),
                              QStringLiteral("a/loop"), QStringLiteral("a")}));
        // QDir reads an empty path as the current directory; the walk must return 0 for it, as for
        // a missing folder.
        QCOMPARE(EnumFilesRecursive(QString(), [](const QFileInfo &) {}), 0);
        QCOMPARE(EnumFilesRecursive(dir.filePath(QStringLiteral("missing")), [](const QFileInfo &) {}), 0);
    }
};

QTEST_MAIN(TestScaleLibrary)
#include "tst_core_scalelibrary.moc"
