/*
 * Tests of the scaletool program, run from outside as a separate process. A test builds its input
 * files in a temporary program folder, starts the tool through one shared helper and judges it by
 * exit code, standard output, standard error and the files it leaves. Scale files pass both ways
 * between the tool and the library linked into the test: some are written by the tool and read by
 * the library, others the reverse, so both sides must use the same pass phrase and format. Exit
 * code 0 stands for success, 1 for refused input or output, and 2 for a command line the tool
 * can't use.
 */
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"
#include "scale_model/tests/ScaleFixtures.h"

#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without the ending, which then runs once per row.
class TestScaleTool : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The child process inherits this environment, so the
    // tool and the library calls in the test both start without the variable and agree on the pass
    // phrase.
    void init() { qunsetenv(kScalePassPhraseVariable); }
    void encipherAndDecipher();
    void score();
    void index();
    void documentTypeDeclarationsAreRefused();
    void outputIsARegularFileOrNew_data();
    void outputIsARegularFileOrNew();
    void refusals_data();
    void refusals();

private:
    struct Result
    {
        // Stays -1 when the tool fails to start, crashes or runs too long. No test expects -1, so
        // such a run fails the exit code check.
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Result Run(const QStringList &arguments);
};

// A scale of one group of two topics (options worth 0..3) with two ranges.
static const QByteArray kScaleXml =
    QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<root id=\"{S}\" name=\"测试量表\" report_type=\"1\">\n"
        "  <group id=\"{G}\" name=\"分量表\" report_type=\"115\">\n"
        "    <topic id=\"{T1}\" name=\"1\" text=\"问题一\"><options>\n"
        "      <option id=\"{T1-0}\" value=\"0\" text=\"没有\"/><option id=\"{T1-1}\" value=\"1\" text=\"轻\"/>\n"
        "      <option id=\"{T1-2}\" value=\"2\" text=\"中\"/><option id=\"{T1-3}\" value=\"3\" text=\"重\"/>\n"
        "    </options></topic>\n"
        "    <topic id=\"{T2}\" name=\"2\" text=\"问题二\"><options>\n"
        "      <option id=\"{T2-0}\" value=\"0\" text=\"没有\"/><option id=\"{T2-1}\" value=\"1\" text=\"轻\"/>\n"
        "      <option id=\"{T2-2}\" value=\"2\" text=\"中\"/><option id=\"{T2-3}\" value=\"3\" text=\"重\"/>\n"
        "    </options></topic>\n"
        "    <ranges><range min=\"0\" max=\"2\" description=\"正常\"/><range min=\"3\" max=\"6\" "
        "description=\"异常\"/></ranges>\n"
        "  </group>\n"
        "</root>\n")
        .toUtf8();

// Starts the tool, waits up to 30 seconds for it to end, then collects what QProcess buffered from
// its two output streams. On a time-out the default Result is returned, and the QProcess
// destructor kills the child.
TestScaleTool::Result TestScaleTool::Run(const QStringList &arguments)
{
    QProcess process;
    // The path is a string literal set by the build, as QStringLiteral needs one. Arguments go as
    // a list with no shell between, so spaces and Chinese names arrive unchanged.
    process.start(QStringLiteral(SCALETOOL_PATH), arguments);
    Result result;
    // A crash counts as finished for waitForFinished, so the exit status has to be checked as
    // well.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestScaleTool::encipherAndDecipher()
{
    TempProgramFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("scale.xml"), kScaleXml));
    const QString scl = folder.filePath(QStringLiteral("scale.scl"));
    const Result enciphered = Run({QStringLiteral("encipher"), folder.filePath(QStringLiteral("scale.xml")), scl});
    QCOMPARE(enciphered.exitCode, 0);

    // The library reads the file here, so a fault shared by the encipher and decipher commands
    // can't hide behind a matching round trip.
    CScaleRootNode root;
    QVERIFY(LoadScaleFile(&root, scl));
    QCOMPARE(root.GetId(), QStringLiteral("{S}"));
    // The group's children are its two topics and the ranges element, hence 3.
    QCOMPARE(root.GetChild(0)->GetChildCount(), 3);

    // Deciphering gives the scale's XML as the node tree writes it.
    const Result shown = Run({QStringLiteral("decipher"), scl});
    QCOMPARE(shown.exitCode, 0);
    // Standard output is compared after trimming, while the file written below must equal ToXml()
    // exactly, with no added line end.
    QCOMPARE(shown.out.trimmed(), root.ToXml());
    const QString xml = folder.filePath(QStringLiteral("back.xml"));
    QCOMPARE(Run({QStringLiteral("decipher"), scl, xml}).exitCode, 0);
    QFile back(xml);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(back.readAll()), root.ToXml());
}

void TestScaleTool::score()
{
    TempProgramFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("scale.xml"), kScaleXml));
    const QString scl = folder.filePath(QStringLiteral("scale.scl"));
    QCOMPARE(Run({QStringLiteral("encipher"), folder.filePath(QStringLiteral("scale.xml")), scl}).exitCode, 0);
    // An answer pairs a topic id (t) with an option id (o). Both chosen options are worth 2, so
    // the total is 2 + 2 = 4, the average 4 / 2 = 2.0, and 4 falls in the range 3..6, which is 异常.
    QVERIFY(folder.writeFile(QStringLiteral("answers.xml"),
                             "<root><a t=\"{T1}\" o=\"{T1-2}\"/><a t=\"{T2}\" o=\"{T2-2}\"/></root>"));

    const Result scored = Run({QStringLiteral("score"), scl, folder.filePath(QStringLiteral("answers.xml"))});
    QCOMPARE(scored.exitCode, 0);
    const QStringList expected{
        QStringLiteral("测试量表: score 4"),
        QStringLiteral("  分量表: score 4, range 异常, total 4, average 2.0, rate 33.3%"),
        QStringLiteral("    1 问题一 -> 中 [2]"),
        QStringLiteral("    2 问题二 -> 中 [2]"),
        QStringLiteral("Summary:"),
        QStringLiteral("分量表 得分:4"),
        QStringLiteral("分量表 平均得分:2.0"),
        QStringLiteral("分量表 得分率:33.3%"),
        QStringLiteral("分量表:异常"),
    };
    // Blank lines are dropped before comparing, so they may change freely. Leading spaces still
    // count, since they show the depth in the report tree.
    QCOMPARE(scored.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

void TestScaleTool::index()
{
    TempProgramFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("scale.xml"), kScaleXml));
    QVERIFY(folder.writeFile(QStringLiteral("other.xml"),
                             QByteArray("<root id=\"{O}\" name=\"另一量表\"><topic name=\"t\"/></root>")));
    QDir().mkpath(folder.filePath(QStringLiteral("所有量表/乙组")));
    QCOMPARE(Run({QStringLiteral("encipher"), folder.filePath(QStringLiteral("scale.xml")),
                  folder.filePath(QStringLiteral("所有量表/乙组/b.scl"))})
                 .exitCode,
             0);
    QCOMPARE(Run({QStringLiteral("encipher"), folder.filePath(QStringLiteral("other.xml")),
                  folder.filePath(QStringLiteral("所有量表/a.scl"))})
                 .exitCode,
             0);

    const QString indexPath = folder.filePath(QStringLiteral("index.xml"));
    // The scale files are named relative to the program folder, which is the first argument.
    const Result indexed = Run({QStringLiteral("index"), folder.path(), indexPath,
                                QStringLiteral("所有量表/乙组/b.scl"), QStringLiteral("所有量表/a.scl")});
    QCOMPARE(indexed.exitCode, 0);

    auto index = ReadScaleIndexFile(indexPath);
    QVERIFY(index);
    // Children sorted by name in code-unit order: the group "乙组" (U+4E59) before "另一量表" (U+53E6).
    QCOMPARE(index->GetChildCount(), 2);
    // The folder 所有量表 gets no node of its own: the folder 乙组 below it becomes a group at the top
    // level, and a.scl, which lies directly in it, becomes an item there.
    CNodeData *group = index->GetChild(0);
    QCOMPARE(group->GetTagName(), QStringLiteral("indexgroup"));
    QCOMPARE(group->GetName(), QStringLiteral("乙组"));
    QCOMPARE(group->GetChild(0)->GetId(), QStringLiteral("{S}"));
    QCOMPARE(group->GetChild(0)->GetName(), QStringLiteral("测试量表"));
    // The stored path stays relative to the program folder and includes 所有量表, but its separators
    // are backslashes although the argument had forward slashes.
    QCOMPARE(group->GetChild(0)->GetAttribute(QStringLiteral("path")), QStringLiteral("所有量表\\乙组\\b.scl"));
    CNodeData *item = index->GetChild(1);
    QCOMPARE(item->GetTagName(), QStringLiteral("indexitem"));
    QCOMPARE(item->GetId(), QStringLiteral("{O}"));
    QCOMPARE(item->GetName(), QStringLiteral("另一量表"));
    QCOMPARE(item->GetAttribute(QStringLiteral("path")), QStringLiteral("所有量表\\a.scl"));
}

void TestScaleTool::documentTypeDeclarationsAreRefused()
{
    // A scale whose document type declaration lists 50,000 default attributes of its top element.
    const QByteArray xml = fixtures::DefaultAttributesDeclared(QStringLiteral("root"), 50000).toUtf8()
        + kScaleXml.mid(kScaleXml.indexOf("<root"));
    TempProgramFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("dtd.xml"), xml));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("所有量表"))));
    const QString scl = folder.filePath(QStringLiteral("所有量表/dtd.scl"));
    // The file is written through the library because the encipher command refuses such XML, as
    // the end of this test checks.
    QVERIFY(WriteScaleText(scl, ScalePassPhrase(), QString::fromUtf8(xml)));
    QVERIFY(folder.writeFile(QStringLiteral("answers.xml"), "<root><a t=\"{T1}\" o=\"{T1-2}\"/></root>"));

    const Result scored = Run({QStringLiteral("score"), scl, folder.filePath(QStringLiteral("answers.xml"))});
    QCOMPARE(scored.exitCode, 1);
    // The score command reports this as a scale that isn't well formed, while index and encipher
    // name the declaration itself.
    QCOMPARE(scored.err.trimmed(), scl + QStringLiteral(" does not hold a well-formed scale"));
    QVERIFY(scored.out.isEmpty());

    const QString indexPath = folder.filePath(QStringLiteral("index.xml"));
    const Result indexed = Run({QStringLiteral("index"), folder.path(), indexPath, QStringLiteral("所有量表/dtd.scl")});
    QCOMPARE(indexed.exitCode, 1);
    // The message holds the full path, though the argument was relative to the program folder.
    QCOMPARE(indexed.err.trimmed(), QStringLiteral("cannot index %1: it holds a document type declaration").arg(scl));
    QVERIFY(!QFile::exists(indexPath));

    const QString out = folder.filePath(QStringLiteral("out.scl"));
    const Result enciphered = Run({QStringLiteral("encipher"), folder.filePath(QStringLiteral("dtd.xml")), out});
    QCOMPARE(enciphered.exitCode, 1);
    QCOMPARE(enciphered.err.trimmed(),
             folder.filePath(QStringLiteral("dtd.xml"))
                 + QStringLiteral(" is not read: it holds a document type declaration"));
    QVERIFY(!QFile::exists(out));
}

void TestScaleTool::outputIsARegularFileOrNew_data()
{
    // What stands at the output path before (nothing, a file, a pipe, a folder, or a link to the
    // one named after "link to"), and whether the commands write there.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::newRow("nothing") << QStringLiteral("nothing") << true;
    QTest::newRow("file") << QStringLiteral("file") << true;
    QTest::newRow("link to a file") << QStringLiteral("link to file") << true;
    QTest::newRow("pipe") << QStringLiteral("pipe") << false;
    QTest::newRow("link to a pipe") << QStringLiteral("link to pipe") << false;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
}

// Each command that writes a file (its last argument) writes a regular file, new or replaced, and
// refuses anything else, which it leaves as it was.
void TestScaleTool::outputIsARegularFileOrNew()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);
    TempProgramFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("scale.xml"), kScaleXml));
    const QString scl = folder.filePath(QStringLiteral("scale.scl"));
    QVERIFY(WriteScaleText(scl, ScalePassPhrase(), QString::fromUtf8(kScaleXml)));
    // The output path is appended to each list as its last argument. The index command gets no
    // scale files and must still succeed and write an index.
    const QList<QStringList> commands{
        {QStringLiteral("decipher"), scl},
        {QStringLiteral("encipher"), folder.filePath(QStringLiteral("scale.xml"))},
        {QStringLiteral("index"), folder.path()},
    };
    // A failed check returns from the function, so the commands after it aren't tried for that
    // row.
    for (const QStringList &command : commands) {
        // Each command has its own output name, so what one writes isn't the starting state of the
        // next.
        const QString out = folder.filePath(QStringLiteral("out-%1").arg(command[0]));
        // For "link to pipe" and decipher, the pipe is made at out-decipher.target and
        // out-decipher links to it. Without a link, target and out are the same path. The kind
        // "nothing" matches no branch below, so nothing is made.
        const QString target = kind.startsWith(QLatin1String("link to ")) ? out + QStringLiteral(".target") : out;
        if (kind.endsWith(QLatin1String("file")))
            QVERIFY(folder.writeFile(QFileInfo(target).fileName(), "old"));
        else if (kind.endsWith(QLatin1String("pipe")))
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(target));
        if (target != out)
            QVERIFY(QFile::link(target, out));
        struct stat before
        { };
        // lstat looks at the target, which is never a link itself, so type and inode are those of
        // the object made above.
        QCOMPARE(::lstat(QFile::encodeName(target).constData(), &before) == 0, kind != QLatin1String("nothing"));

        const Result result = Run(command + QStringList{out});
        QVERIFY2(result.exitCode == (written ? 0 : 1), qPrintable(command[0] + u' ' + result.err));
        struct stat after
        { };
        QCOMPARE(::lstat(QFile::encodeName(target).constData(), &after), 0);
        // A link must still be a link afterwards: the output goes to the file it points to and
        // doesn't take the link's place.
        QCOMPARE(QFileInfo(out).isSymLink(), target != out);
        if (written) {
            QVERIFY(S_ISREG(after.st_mode));
            // The earlier content "old" is 3 bytes long, so a larger size shows that the file was
            // really written.
            QVERIFY(QFileInfo(target).size() > 3);
        } else {
            // The message names the path as given on the command line, not the target of a link.
            QCOMPARE(result.err.trimmed(), QStringLiteral("cannot write %1: not a regular file").arg(out));
            QCOMPARE(after.st_mode, before.st_mode);
            // The same inode and mode show that the object wasn't removed and made again. For
            // written files the inode isn't compared, so replacing the file is allowed.
            QCOMPARE(after.st_ino, before.st_ino);
        }
    }
}

// Rows give bare file names, which the test turns into paths in its temporary folder. Code 2 is
// for a missing or unknown command or too few arguments, 1 for arguments that were understood but
// refused.
void TestScaleTool::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no command") << QStringList() << 2;
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2;
    QTest::newRow("encipher without output") << QStringList{QStringLiteral("encipher"), QStringLiteral("x.xml")} << 2;
    QTest::newRow("encipher of a missing file")
        << QStringList{QStringLiteral("encipher"), QStringLiteral("missing.xml"), QStringLiteral("out.scl")} << 1;
    // This file is well-formed XML, but its top element is sheet instead of root.
    QTest::newRow("encipher of a non-scale")
        << QStringList{QStringLiteral("encipher"), QStringLiteral("notscale.xml"), QStringLiteral("out.scl")} << 1;
    QTest::newRow("decipher of plain XML")
        << QStringList{QStringLiteral("decipher"), QStringLiteral("answers.xml")} << 1;
    // /dev/zero never ends, so the tool has to give up by itself; reading on to the end would run
    // into the time-out in Run.
    QTest::newRow("score with an endless answer file")
        << QStringList{QStringLiteral("score"), QStringLiteral("scale.scl"), QStringLiteral("/dev/zero")} << 1;
    QTest::newRow("encipher of a device")
        << QStringList{QStringLiteral("encipher"), QStringLiteral("/dev/zero"), QStringLiteral("out.scl")} << 1;
    QTest::newRow("index outside the scale folder") << QStringList{QStringLiteral("index"), QStringLiteral("."),
                                                                   QStringLiteral("index.xml"), QStringLiteral("x.scl")}
                                                    << 1;
}

void TestScaleTool::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    TempProgramFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("answers.xml"), "<root><a t=\"x\" o=\"y\"/></root>"));
    QVERIFY(folder.writeFile(QStringLiteral("notscale.xml"), "<sheet><topic name=\"t\"/></sheet>"));
    QVERIFY(
        WriteScaleText(folder.filePath(QStringLiteral("scale.scl")), ScalePassPhrase(), QString::fromUtf8(kScaleXml)));
    for (QString &argument : arguments) {
        // An argument with a dot counts as a file name: "missing.xml" becomes a path in the
        // folder, "encipher" stays. The lone "." is kept too, and means the working directory the
        // child inherits.
        if (argument.contains(QLatin1Char('.')) && argument != QLatin1String(".") && !argument.startsWith(u'/'))
            argument = folder.filePath(argument);
    }
    const Result result = Run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY(!result.err.isEmpty());
    // A refused encipher must not leave an output file behind, not even an empty one.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("out.scl"))));
}

// The test needs an event-capable application object but no display. The moc output is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestScaleTool)
#include "tst_scale_tool.moc"
