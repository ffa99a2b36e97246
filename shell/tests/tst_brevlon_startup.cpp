/*
 * Starts the shell in two ways and checks that one program file runs once per user. Some tests
 * create CHealthApp objects in this process, where a hook records message boxes; others copy the
 * built program into the fixture's folder and run it as a child process. Both sides meet in the
 * lock file: init() points XDG_RUNTIME_DIR at a fresh folder and a child inherits it, so an
 * instance here and one there compete for the same lock. The child's exit code, output file and
 * module log show how it ran.
 */
#include "common/MessageBox.h"
#include "shell/src/HealthApp.h"
#include "shell/src/MainFrame.h"
#include "shell/tests/ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTest>

using namespace brevlon;

// Starting the shell: one instance per program file, the profile root, and the real program's
// start and end.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lockIsPerUserAndPerProgramFile();
    void anotherUsersInstanceDoesNotStopThisOne();
    void deepProgramStartsOnce();
    void secondStartShowsTheMessageAndEnds();
    void lockIsFreeAfterExit();
    void healthGroupIsRemovedAtStart();
    void secondStartWhileTheProgramRuns();
    void lockOfACrashedInstanceDoesNotHold();
    void programStartsWithAnEmptyCommentFolder();
    void terminateEndsWithExitCode6();

private:
    // The built program copied into the fixture's folder, started there; with a probe file, the
    // program writes what it shows there and closes its window (StartProbe.cpp).
    bool startProgram(QProcess &process, const QString &probeFile = QString());
    bool waitForLock(const QString &programPath) const;

    std::unique_ptr<ShellFixture> m_fixture;
    QList<MessageBoxRequest> m_messages;
    // The user's runtime folder, where the lock lives.
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestStartup::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    m_fixture = std::make_unique<ShellFixture>();
    m_messages.clear();
    // Answering Ok in place of the user keeps a message box from blocking the test. The hook works
    // in this process; it does not reach a started child.
    SetMessageBoxHook([this](const MessageBoxRequest &request) {
        m_messages.append(request);
        return QMessageBox::Ok;
    });
}

void TestStartup::cleanup()
{
    SetMessageBoxHook({});
    m_fixture.reset();
    qunsetenv("XDG_RUNTIME_DIR");
    m_runtime.reset();
}

void TestStartup::lockIsPerUserAndPerProgramFile()
{
    // Turning '/' into '_' would give _opt_a_b_c_Brevlon for this path and for /opt/a_b/c/Brevlon
    // alike, so the lock name has to carry more than that. The path is made up; no program file
    // has to exist there.
    const QString lock = InstanceLockPath(QStringLiteral("/opt/a/b_c/Brevlon"));
    QCOMPARE(QFileInfo(lock).absolutePath(), QFileInfo(m_runtime->path()).absoluteFilePath());
    QVERIFY(QFileInfo(lock).fileName().startsWith(QStringLiteral("Brevlon-")));
    // Paths that differ only in where '/', '\\' and '_' stand are other programs.
    QVERIFY(lock != InstanceLockPath(QStringLiteral("/opt/a_b/c/Brevlon")));
    QVERIFY(InstanceLockPath(QStringLiteral("/opt/a:b/Brevlon"))
            != InstanceLockPath(QStringLiteral("/opt/a\\b/Brevlon")));
    // The same program file reached through a link is the same program.
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("Brevlon"), "program"));
    const QString linked = m_fixture->folder().filePath(QStringLiteral("linked"));
    QVERIFY(QFile::link(m_fixture->programPath(), linked));
    QCOMPARE(InstanceLockPath(linked), InstanceLockPath(m_fixture->programPath()));
}

void TestStartup::anotherUsersInstanceDoesNotStopThisOne()
{
    CHealthApp first(m_fixture->programPath());
    QVERIFY(first.InitInstance());
    // Another user of the machine has a runtime folder of their own.
    QTemporaryDir otherUser;
    // The lock path follows the variable as it stands when an app is created and started, so the
    // change reaches second and leaves the lock held by first where it is.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(otherUser.path()));
    CHealthApp second(m_fixture->programPath());
    QVERIFY(second.InitInstance());
    QVERIFY(m_messages.isEmpty());
    second.ExitInstance();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
}

void TestStartup::deepProgramStartsOnce()
{
    // 120 characters of three bytes each in UTF-8 make 360 bytes, beyond the 255 that common Linux
    // file systems allow for a file name. The lock name therefore has to be a shortened form, and
    // the refused second start shows that it still identifies the program.
    const QString deep = QStringLiteral("/data") + QString(120, u'量') + QStringLiteral("/Brevlon");
    QVERIFY(QFileInfo(InstanceLockPath(deep)).fileName().size() < 100);
    CHealthApp first(deep);
    QVERIFY(first.InitInstance());
    CHealthApp second(deep);
    QVERIFY(!second.InitInstance());
}

void TestStartup::secondStartShowsTheMessageAndEnds()
{
    auto first = m_fixture->start();
    QVERIFY(first);
    QVERIFY(m_messages.isEmpty());

    CHealthApp second(m_fixture->programPath());
    QVERIFY(!second.InitInstance());
    QVERIFY(!second.GetMainFrame());
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("程序已经在运行"));
    QCOMPARE(m_messages[0].caption, QStringLiteral("错误"));
    QCOMPARE(m_messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(m_messages[0].icon, QMessageBox::NoIcon);
    QCOMPARE(m_messages[0].owner, nullptr);
    // The refused start leaves the first instance's lock alone.
    CHealthApp third(m_fixture->programPath());
    QVERIFY(!third.InitInstance());

    // A copy of the program in another folder is another program and starts.
    ShellFixture elsewhere;
    // The other fixture shares the runtime folder, so the program path is all that tells the two
    // locks apart.
    auto other = elsewhere.start();
    QVERIFY(other);
    QCOMPARE(m_messages.size(), 2);
}

void TestStartup::lockIsFreeAfterExit()
{
    auto first = m_fixture->start();
    QVERIFY(first);
    first->ExitInstance();
    first.reset();
    QVERIFY(m_fixture->start());
    QVERIFY(m_messages.isEmpty());
}

void TestStartup::healthGroupIsRemovedAtStart()
{
    {
        // The scope ends before the start so that QSettings writes its values out on destruction.
        QSettings profile(QStringLiteral("Zembu"), QStringLiteral("scale"));
        profile.setValue(QStringLiteral("Health/Value"), 1);
        profile.setValue(QStringLiteral("Health/Deeper/Still/Deeper/Value"), 2);
        profile.setValue(QStringLiteral("Other/Value"), 3);
        // A key beside the group whose name merely begins with Health. It must survive, so removal
        // has to go by group and not by leading letters.
        profile.setValue(QStringLiteral("HealthKept"), 4);
    }
    auto app = m_fixture->start();
    QVERIFY(app);
    QSettings profile(QStringLiteral("Zembu"), QStringLiteral("scale"));
    QCOMPARE(profile.childGroups(), QStringList{QStringLiteral("Other")});
    QCOMPARE(profile.value(QStringLiteral("Other/Value")).toInt(), 3);
    QCOMPARE(profile.value(QStringLiteral("HealthKept")).toInt(), 4);
    QVERIFY(!profile.contains(QStringLiteral("Health/Value")));
}

bool TestStartup::startProgram(QProcess &process, const QString &probeFile)
{
    const QString program = m_fixture->programPath();
    // The program with the shared library it runs with, side by side as in the program folder.
    const QString library = QFileInfo(program).dir().filePath(QStringLiteral("libsuite_msgbox.so"));
    const QString builtLibrary =
        QFileInfo(QStringLiteral(BREVLON_PATH)).dir().filePath(QStringLiteral("libsuite_msgbox.so"));
    // QFile::copy() does not overwrite, so an existing copy is kept and a second call in the same
    // test still succeeds.
    if (!QFile::exists(library) && !QFile::copy(builtLibrary, library))
        return false;
    if (!QFile::exists(program) && !QFile::copy(QStringLiteral(BREVLON_PATH), program))
        return false;
    // Taken from the current environment, which carries the XDG_RUNTIME_DIR set by init(); without
    // it the child would not lock in the folder the test watches.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_fixture->folder().filePath(QStringLiteral("profile")));
    if (!probeFile.isEmpty()) {
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(START_PROBE_PATH));
        environment.insert(QStringLiteral("PROBE_OUT"), probeFile);
    }
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {});
    // A true result says that the process exists, not that it has reached its lock; waitForLock()
    // covers that.
    return process.waitForStarted();
}

bool TestStartup::waitForLock(const QString &programPath) const
{
    const QString lock = InstanceLockPath(programPath);
    // QFileInfo::size() is 0 for a missing file as well as an empty one, so this waits up to 20
    // seconds for a lock that has been written. A new QFileInfo for each try avoids cached values.
    // A leftover lock would pass too, so the runtime folder has to be fresh.
    return QTest::qWaitFor([&] { return QFileInfo(lock).size() > 0; }, 20000);
}

void TestStartup::secondStartWhileTheProgramRuns()
{
    QProcess first;
    QVERIFY(startProgram(first));
    QVERIFY(waitForLock(m_fixture->programPath()));

    CHealthApp second(m_fixture->programPath());
    QVERIFY(!second.InitInstance());
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("程序已经在运行"));
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
}

void TestStartup::lockOfACrashedInstanceDoesNotHold()
{
    QProcess first;
    QVERIFY(startProgram(first));
    QVERIFY(waitForLock(m_fixture->programPath()));
    // On Unix kill() sends SIGKILL, so the program cannot clean up and its lock file stays behind.
    // Waiting for the end matters: until then the old process still exists and its lock would
    // rightly count as held.
    first.kill();
    QVERIFY(first.waitForFinished());

    auto next = m_fixture->start();
    QVERIFY(next);
    QVERIFY(m_messages.isEmpty());
}

// Without modules the program shows its frame with no tab and no message, and ends when the
// frame is closed.
void TestStartup::programStartsWithAnEmptyCommentFolder()
{
    const QString shown = m_fixture->folder().filePath(QStringLiteral("shown.txt"));
    QProcess program;
    QVERIFY(startProgram(program, shown));
    QVERIFY(program.waitForFinished(30000));
    // The exit code has a meaning only after a normal exit, so the status is checked first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QFile lines(shown);
    QVERIFY(lines.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromUtf8(lines.readAll()).split(u'\n', Qt::SkipEmptyParts),
             QStringList({QStringLiteral("title ") + QString::fromUtf16(kApplicationTitle), QStringLiteral("tabs 0")}));
}

void TestStartup::terminateEndsWithExitCode6()
{
    QVERIFY(m_fixture->installModule(QStringLiteral("alpha")));
    ShellFixture::setModuleOption(QStringLiteral("alpha"), "TERMINATE");
    QProcess program;
    // Started without a probe: the program has to end by itself, through the module's option, or
    // the wait below runs out.
    QVERIFY(startProgram(program));
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 6);
    // The module was loaded and activated, and the process ended there, before any release.
    const QStringList log = m_fixture->log();
    QVERIFY(log.contains(QStringLiteral("alpha OnActivate 1")));
    QVERIFY(!log.contains(QStringLiteral("alpha Uninitialise")));
}

QTEST_MAIN(TestStartup)

#include "tst_brevlon_startup.moc"
