// Start-up of Brevlon with the assessment module, from the start of its process to its main
// window shown, on program folders holding 10,000, 100,000 and 1,000,000 patients and an index of
// 200 scales, beside a bare Qt Widgets main window and Brevlon without modules started the same
// way. The programs are started as processes with the same probe preloaded, which reports when
// the main window is exposed and then closes it. Rounds alternate (7, or as many as the one
// argument says); the medians and the ratios are printed for each size. Run it on the display the
// programs are to show on, e.g. under xvfb-run -s '-screen 0 1280x800x24'. The bench stays
// connected to that display while it runs, as a desktop session does: an X server whose last
// client leaves resets itself, and the program started next would wait tens of milliseconds for
// the reset (here always Brevlon without modules, started right after the bare window closes).
// The module opens its database and makes its data context on a thread of its own while the
// shell builds and shows the module's windows, so nothing that grows with the database comes
// before the window.

#include "bench/BenchDatabase.h"
#include "bench/BenchPatients.h"
#include "bench/BenchProgramFolder.h"
#include "bench/BenchRuntimeFolder.h"
#include "bench/BenchTiming.h"
#include "core_module/data/DbListCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>

using namespace core;

namespace {

// Copies a file or folder of the build's program folder into the bench's.
bool CopyFromProgramFolder(const QString &relative, const QString &target)
{
    const QString source = QStringLiteral(PROGRAM_DIR "/") + relative;
    const QFileInfo info(source);
    if (info.isFile())
        return QFile::copy(source, target + relative)
            && QFile::setPermissions(target + relative, info.permissions() | QFileDevice::WriteOwner);
    if (!info.isDir() || !QDir().mkpath(target + relative))
        return false;
    for (const QString &entry : QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (!CopyFromProgramFolder(relative + u'/' + entry, target))
            return false;
    }
    return true;
}

// Waits, for a few seconds at the most, until the processes that a timed program left running
// have ended: the module's browser engine starts helper processes just after the window shows,
// which end a moment after the program. This process adopts them (it is their subreaper), so
// that they do not share the machine with the next program timed.
void WaitForLeftProcesses()
{
    for (int tries = 0; tries < 500; ++tries) {
        const pid_t pid = waitpid(-1, nullptr, WNOHANG);
        if (pid < 0 && errno == ECHILD)
            return;
        if (pid == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Starts the program and waits for the probe's report that its main window shows; the time in
// milliseconds, or a negative number when it never showed.
double TimeToShown(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray output;
    double shown = -1;
    while (shown < 0 && process.waitForReadyRead(60000)) {
        output += process.readAllStandardOutput();
        if (output.contains("shown\n"))
            shown = timer.nsecsElapsed() / 1e6;
    }
    if (!process.waitForFinished(60000))
        process.kill();
    process.waitForFinished();
    WaitForLeftProcesses();
    return shown;
}

// Times the three programs in alternated rounds on a program folder with that many patients and
// prints the medians and ratios; false when a program did not show its window.
bool TimeStart(int patients, int rounds, const QString &dir, const QString &shellFolder,
               const QProcessEnvironment &shellEnvironment)
{
    const QString folder = dir + QStringLiteral("/module-%1/").arg(patients);
    const QString database = folder + kDatabaseFileName;
    if (!QDir().mkpath(folder) || !CopyEmptyDatabase(database) || !FillBenchDatabase(database, patients)
        || !WriteBenchIndex(folder + QStringLiteral("index.xml"))) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return false;
    }
    for (const char *file :
         {"Brevlon", "libHalvik.so", "libMorvel.so", "libsuite_msgbox.so", "libCoreWeb.so", "comment", "appResource"}) {
        if (!CopyFromProgramFolder(QLatin1String(file), folder)) {
            std::fprintf(stderr, "cannot copy %s from the program folder\n", file);
            return false;
        }
    }
    QDir().mkpath(folder + QStringLiteral("config"));
    QProcessEnvironment environment = shellEnvironment;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("config"));

    std::vector<double> bare, shell, brevlon;
    for (int round = 0; round < rounds; ++round) {
        bare.push_back(TimeToShown(QStringLiteral(BARE_WINDOW), environment));
        shell.push_back(TimeToShown(shellFolder + QStringLiteral("Brevlon"), environment));
        brevlon.push_back(TimeToShown(folder + QStringLiteral("Brevlon"), environment));
        if (bare.back() < 0 || shell.back() < 0 || brevlon.back() < 0) {
            std::fprintf(stderr, "round %d: a program did not show its window\n", round + 1);
            return false;
        }
        std::printf("round %d: bare window %.1f ms, Brevlon without modules %.1f ms, Brevlon with the module "
                    "%.1f ms\n",
                    round + 1, bare.back(), shell.back(), brevlon.back());
    }
    const double brevlonRatio = MedianRatio(brevlon, bare);
    std::printf("start to main window shown, %d patients (%.1f MB database), %d indexed scales, medians of %d "
                "rounds:\n  bare Qt main window %.1f ms, Brevlon without modules %.1f ms, Brevlon with the module "
                "%.1f ms\n  Brevlon with the module / bare = %.2f (goal: at most 2: %s); Brevlon without modules / "
                "bare = %.2f (medians of the rounds' ratios)\n\n",
                patients, QFileInfo(database).size() / 1e6, kBenchScaleCount, rounds, Median(bare), Median(shell),
                Median(brevlon), brevlonRatio, brevlonRatio <= 2 ? "met" : "NOT met", MedianRatio(shell, bare));
    QDir(folder).removeRecursively();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kBenchRounds;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> display(xcb_connect(nullptr, nullptr),
                                                                               &xcb_disconnect);
    if (xcb_connection_has_error(display.get())) {
        std::fprintf(stderr, "no X display: run under xvfb-run -s '-screen 0 1280x800x24'\n");
        return 1;
    }
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    QTemporaryDir dir;
    // The program folder with the shell alone (no module to load); those with the module are made
    // for each size.
    const QString shellFolder = dir.path() + QStringLiteral("/shell/");
    if (!dir.isValid() || !QDir().mkpath(shellFolder + QStringLiteral("comment"))) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    for (const char *file :
         {"Brevlon", "libHalvik.so", "libMorvel.so", "libsuite_msgbox.so", "libCoreWeb.so", "appResource"}) {
        if (!CopyFromProgramFolder(QLatin1String(file), shellFolder)) {
            std::fprintf(stderr, "cannot copy %s from the program folder\n", file);
            return 1;
        }
    }
    const std::unique_ptr<QTemporaryDir> runtime = MakeSessionRuntimeFolder();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SHOWN_PROBE));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());
    for (const int patients : kBenchPatientCounts) {
        if (!TimeStart(patients, rounds, dir.path(), shellFolder, environment))
            return 1;
    }
    return 0;
}
