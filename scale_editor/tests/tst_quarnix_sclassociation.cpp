/*
 * Runs sclassociation::Associate against throwaway XDG homes, compares the files it writes, and
 * lets the desktop's own tools use them. init() points both variables into a new temporary folder
 * before each test and data row, and cleanup() restores them before the folder is deleted, which
 * keeps the tests away from the user's real associations. Child processes inherit the same
 * environment, so gio and the update tools work on the same folder. Those tools and
 * desktop-file-validate have to be installed for the tests to pass.
 */
#include "scale_editor/src/SclAssociation.h"
#include "scale_editor/tests/EditorFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quarnix;

using namespace editorfixtures;

// The ".scl" association under temporary XDG data and config homes: the three files, written
// the same way twice, other settings kept, and a desktop that then opens a scale file with the
// program, whose path has spaces.
class TestSclAssociation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesTheSameFilesTwice();
    void keepsTheRestOfMimeAppsList_data();
    void keepsTheRestOfMimeAppsList();
    void desktopOpensAScaleFileWithTheProgram();
    void missingUpdateToolsAreNoFailure();

private:
    // Data() and Config() must name the same folders that init() puts into the environment. An
    // empty argument gives the home folder itself.
    QString Data(const QString &relative) const { return m_homes->filePath(QStringLiteral("data/") + relative); }
    QString Config(const QString &relative) const { return m_homes->filePath(QStringLiteral("config/") + relative); }
    // Every file below the two homes with its bytes.
    QMap<QString, QByteArray> Snapshot() const;
    static QString Gio(const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_homes;
    QByteArray m_oldData, m_oldConfig;
};

void TestSclAssociation::init()
{
    // Neither "data" nor "config" exists in the new folder yet, so Associate() has to create the
    // folders it writes to.
    m_homes = std::make_unique<QTemporaryDir>();
    m_oldData = qgetenv("XDG_DATA_HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", m_homes->filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_homes->filePath(QStringLiteral("config")).toUtf8());
}

void TestSclAssociation::cleanup()
{
    // A variable that was not set before comes back as an empty one, which the XDG base directory
    // rules treat the same way.
    qputenv("XDG_DATA_HOME", m_oldData);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    m_homes.reset();
}

QMap<QString, QByteArray> TestSclAssociation::Snapshot() const
{
    QMap<QString, QByteArray> files;
    QDirIterator it(m_homes->path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keyed by full path in a sorted map, so two snapshots compare equal whatever order the
        // files were found in, and a leftover extra file makes them differ.
        files.insert(path, FileBytes(path));
    }
    return files;
}

QString TestSclAssociation::Gio(const QStringList &arguments)
{
    QProcess gio;
    gio.start(QStringLiteral("gio"), arguments);
    // Neither a timeout nor the exit code is reported. If gio cannot start, the result is empty
    // and the callers' contains() checks fail.
    gio.waitForFinished(30000);
    return QString::fromUtf8(gio.readAllStandardOutput() + gio.readAllStandardError());
}

void TestSclAssociation::writesTheSameFilesTwice()
{
    // The space and the Chinese letters are there to test the quoting: the Exec line expected
    // below has the path in double quotes and %f outside them.
    const QString program = QStringLiteral("/opt/量表 编辑/Quarnix");
    QVERIFY(sclassociation::Associate(program));
    const QMap<QString, QByteArray> first = Snapshot();
    // The second run finds its own files, and must neither add a second default line nor change
    // any byte.
    QVERIFY(sclassociation::Associate(program));
    QCOMPARE(Snapshot(), first);

    QCOMPARE(sclassociation::MimePackagePath(), Data(QStringLiteral("mime/packages/quarnix-scalefile.xml")));
    QCOMPARE(sclassociation::DesktopEntryPath(), Data(QStringLiteral("applications/quarnix.desktop")));
    QCOMPARE(sclassociation::MimeAppsListPath(), Config(QStringLiteral("mimeapps.list")));
    const QString package = QString::fromUtf8(first.value(sclassociation::MimePackagePath()));
    QVERIFY(package.contains(QStringLiteral("<mime-type type=\"application/x-scalefile\">")));
    QVERIFY(package.contains(QStringLiteral("<glob pattern=\"*.scl\"/>")));
    const QString entry = QString::fromUtf8(first.value(sclassociation::DesktopEntryPath()));
    QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QVERIFY(entry.contains(QStringLiteral("\nExec=\"/opt/量表 编辑/Quarnix\" %f\n")));
    QVERIFY(entry.contains(QStringLiteral("\nMimeType=application/x-scalefile;\n")));
    // No mimeapps.list existed before, so its whole content can be compared.
    QCOMPARE(first.value(sclassociation::MimeAppsListPath()),
             QByteArray("[Default Applications]\napplication/x-scalefile=quarnix.desktop\n"));
    // The desktop's own tools ran over the package and the entry.
    QVERIFY(first.contains(Data(QStringLiteral("mime/mime.cache"))));
    QVERIFY(first.contains(Data(QStringLiteral("applications/mimeinfo.cache"))));

    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {sclassociation::DesktopEntryPath()});
    QVERIFY(validate.waitForFinished(30000));
    QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
}

void TestSclAssociation::keepsTheRestOfMimeAppsList_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("other sections") << QByteArray("[Added Associations]\ntext/plain=editor.desktop;\n")
                                    << QByteArray("[Added Associations]\ntext/plain=editor.desktop;\n\n"
                                                  "[Default Applications]\napplication/x-scalefile=quarnix.desktop\n");
    // The new line goes to the end of its section, ahead of the blank line; at the end of the file
    // it would fall under [Removed Associations].
    QTest::newRow("section with other types")
        << QByteArray(
               "[Default Applications]\ntext/plain=editor.desktop\n\n[Removed Associations]\nimage/png=x.desktop;\n")
        << QByteArray("[Default Applications]\ntext/plain=editor.desktop\napplication/x-scalefile=quarnix.desktop\n\n"
                      "[Removed Associations]\nimage/png=x.desktop;\n");
    QTest::newRow("an earlier default is replaced in place")
        << QByteArray(
               "# mine\n[Default Applications]\napplication/x-scalefile=old.desktop\ntext/plain=editor.desktop\n")
        << QByteArray(
               "# mine\n[Default Applications]\napplication/x-scalefile=quarnix.desktop\ntext/plain=editor.desktop\n");
    // The missing line break has to be supplied first, or the new entry would run on from
    // "text/plain=editor.desktop".
    QTest::newRow("no last line break")
        << QByteArray("[Default Applications]\ntext/plain=editor.desktop")
        << QByteArray("[Default Applications]\ntext/plain=editor.desktop\napplication/x-scalefile=quarnix.desktop\n");
}

void TestSclAssociation::keepsTheRestOfMimeAppsList()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // The config home must exist before the test can put its own mimeapps.list there, ahead of
    // Associate().
    QVERIFY(QDir().mkpath(Config(QString())));
    QVERIFY(WriteBytes(Config(QStringLiteral("mimeapps.list")), before));
    QVERIFY(sclassociation::Associate(QStringLiteral("/usr/bin/Quarnix")));
    QCOMPARE(FileBytes(Config(QStringLiteral("mimeapps.list"))), after);
    // Repeated on the file just written: the entry must be recognized as present and not be added
    // again.
    QVERIFY(sclassociation::Associate(QStringLiteral("/usr/bin/Quarnix")));
    QCOMPARE(FileBytes(Config(QStringLiteral("mimeapps.list"))), after);
}

void TestSclAssociation::desktopOpensAScaleFileWithTheProgram()
{
    // A stand-in for the program that writes down its arguments, in a folder with spaces and a
    // quote in its name.
    const QString folder = m_homes->filePath(QStringLiteral("my \"program\" dir"));
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/Quarnix stand-in");
    const QString record = m_homes->filePath(QStringLiteral("arguments.txt"));
    // Writes one argument to a line, so a path broken at its space would show as two lines. arg()
    // fills in %1 and leaves the %s of printf alone.
    QVERIFY(WriteBytes(
        program,
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n").arg(record).toUtf8()));
    // WriteBytes() is followed by setting the owner's execute bit, without which the desktop could
    // not start the script.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(sclassociation::Associate(program));

    const QString scale = m_homes->filePath(QStringLiteral("抑郁 量表.scl"));
    QVERIFY(WriteBytes(scale, QByteArray("scale")));
    // The file is a scale file, the entry its default application, and opening it runs the
    // program with the file as its one argument.
    QVERIFY2(Gio({QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::content-type"), scale})
                 .contains(QStringLiteral("standard::content-type: application/x-scalefile")),
             "the file's type");
    QVERIFY(Gio({QStringLiteral("mime"), QStringLiteral("application/x-scalefile")})
                .contains(QStringLiteral(": quarnix.desktop")));
    Gio({QStringLiteral("open"), scale});
    // The program may still be running when gio returns, so the record is polled until it matches.
    // The final line break comes from the script's printf.
    QTRY_COMPARE(FileBytes(record), scale.toUtf8() + '\n');
}

void TestSclAssociation::missingUpdateToolsAreNoFailure()
{
    QTemporaryDir emptyPath;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toUtf8());
    const bool associated = sclassociation::Associate(QStringLiteral("/usr/bin/Quarnix"));
    // Restored before the first check, because a failing QVERIFY leaves the function at once and
    // later tests would run with the empty search path.
    qputenv("PATH", oldPath);
    QVERIFY(associated);
    QVERIFY(QFile::exists(sclassociation::MimePackagePath()));
    QVERIFY(QFile::exists(sclassociation::DesktopEntryPath()));
    QVERIFY(QFile::exists(sclassociation::MimeAppsListPath()));
    // The missing cache proves that the update tools really were not found; otherwise the success
    // above would say nothing.
    QVERIFY(!QFile::exists(Data(QStringLiteral("mime/mime.cache"))));

    // A home that cannot hold the files is reported, not thrown.
    QVERIFY(WriteBytes(m_homes->filePath(QStringLiteral("blocked")), "a file, not a folder"));
    // The data home is now a regular file, so no folder can be made below it. cleanup() puts the
    // variable back.
    qputenv("XDG_DATA_HOME", m_homes->filePath(QStringLiteral("blocked")).toUtf8());
    QVERIFY(!sclassociation::Associate(QStringLiteral("/usr/bin/Quarnix")));
}

QTEST_MAIN(TestSclAssociation)

#include "tst_quarnix_sclassociation.moc"
