// Start-up of Brevlon with the assessment module, from the start of its process to its main
// window shown, on a program folder holding 100,000 patients and an index of 200 scales, beside
// a bare Qt Widgets main window and Brevlon without modules started the same way, and beside the
// module's data context starting on the same folder in a process of its own (this program, run
// with --context <folder>), whose memory is as fresh as Brevlon's. The programs are started as
// processes with the same probe preloaded, which reports when the main window is exposed and
// then closes it. Rounds alternate (7, or as many as the one argument says); the medians and the
// ratios are printed. Run it on the display the programs are to show on, e.g. under
// xvfb-run -s '-screen 0 1280x800x24'. The bench stays connected to that display while it runs,
// as a desktop session does: an X server whose last client leaves resets itself, and the program
// started next would wait tens of milliseconds for the reset (here always Brevlon without
// modules, started right after the bare window closes). The module makes its data context on a
// thread of its own while the shell builds the module's windows; its window shows before the
// lists have loaded, and what needs them waits for them.

#include "bench/BenchDatabase.h"
#include "bench/BenchPatients.h"
#include "bench/BenchProgramFolder.h"
#include "bench/BenchRuntimeFolder.h"
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/DbListCache.h"
#include "core_module/data/PatientExData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

// The data context's start on the program folder, in this fresh process: prints the time in
// milliseconds and the number of patients it loaded.
int StartContext(const QString &folder)
{
    SetAppDir(folder);
    QElapsedTimer timer;
    timer.start();
    const auto started = std::make_unique<CDataContext>();
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%.3f %d\n", ms, started->GetListCache().GetPatients().GetCount());
    return 0;
}

// Starts the data context in a process of its own; the time in milliseconds, or a negative
// number when it did not load every patient.
double TimeContextStart(const QString &folder)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--context"), folder});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return -1;
    const QList<QByteArray> fields = process.readAllStandardOutput().simplified().split(' ');
    if (fields.size() != 2 || fields[1].toInt() != kBenchPatientCount)
        return -1;
    return fields[0].toDouble();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--context") == 0)
        return StartContext(QString::fromLocal8Bit(argv[2]));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kBenchRounds;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> display(xcb_connect(nullptr, nullptr),
                                                                               &xcb_disconnect);
    if (xcb_connection_has_error(display.get())) {
        std::fprintf(stderr, "no X display: run under xvfb-run -s '-screen 0 1280x800x24'\n");
        return 1;
    }
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    QTemporaryDir dir;
    // The program folder with the module, and one with the shell alone (no module to load).
    const QString folder = dir.path() + QStringLiteral("/module/");
    const QString shellFolder = dir.path() + QStringLiteral("/shell/");
    const QString database = folder + kDatabaseFileName;
    if (!dir.isValid() || !QDir().mkpath(folder) || !QDir().mkpath(shellFolder + QStringLiteral("comment"))
        || !CopyEmptyDatabase(database)
        || !FillBenchDatabase(database) || !WriteBenchIndex(folder + QStringLiteral("index.xml"))) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    for (const char *file :
         {"Brevlon", "libHalvik.so", "libMorvel.so", "libsuite_msgbox.so", "libCoreWeb.so", "comment", "appResource"}) {
        if (!CopyFromProgramFolder(QLatin1String(file), folder)
            || (qstrcmp(file, "comment") != 0 && !CopyFromProgramFolder(QLatin1String(file), shellFolder))) {
            std::fprintf(stderr, "cannot copy %s from the program folder\n", file);
            return 1;
        }
    }
    QDir().mkpath(folder + QStringLiteral("config"));
    const std::unique_ptr<QTemporaryDir> runtime = MakeSessionRuntimeFolder();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SHOWN_PROBE));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());

    std::vector<double> bare, shell, brevlon, context;
    for (int round = 0; round < rounds; ++round) {
        bare.push_back(TimeToShown(QStringLiteral(BARE_WINDOW), environment));
        shell.push_back(TimeToShown(shellFolder + QStringLiteral("Brevlon"), environment));
        brevlon.push_back(TimeToShown(folder + QStringLiteral("Brevlon"), environment));
        context.push_back(TimeContextStart(folder));
        if (bare.back() < 0 || shell.back() < 0 || brevlon.back() < 0 || context.back() < 0) {
            std::fprintf(stderr, "round %d: a program did not show its window or the context did not load\n",
                         round + 1);
            return 1;
        }
        std::printf("round %d: bare window %.1f ms, Brevlon without modules %.1f ms, Brevlon with the module "
                    "%.1f ms, data context %.1f ms\n",
                    round + 1, bare.back(), shell.back(), brevlon.back(), context.back());
    }
    // The goal's baseline of each round: 1.5 x the bare window plus the data context.
    std::vector<double> goal;
    for (size_t i = 0; i < bare.size(); ++i)
        goal.push_back(1.5 * bare[i] + context[i]);
    const double bareMedian = Median(bare);
    const double shellMedian = Median(shell);
    const double brevlonMedian = Median(brevlon);
    const double contextMedian = Median(context);
    std::printf("start to main window shown, %d patients, %d indexed scales (medians of %d rounds):\n"
                "  bare Qt main window %.1f ms\n  Brevlon without modules %.1f ms\n"
                "  Brevlon with the module %.1f ms\n  data context start-up %.1f ms\n"
                "  Brevlon with the module / bare = %.2f; / (1.5 x bare + data context) = %.2f (goal: at most 1)\n"
                "  Brevlon without modules / bare = %.2f; the module adds %.1f ms to Brevlon without modules "
                "(its data context loads meanwhile, on a thread of its own)\n",
                kBenchPatientCount, kBenchScaleCount, rounds, bareMedian, shellMedian, brevlonMedian,
                contextMedian, brevlonMedian / bareMedian, brevlonMedian / (1.5 * bareMedian + contextMedian),
                shellMedian / bareMedian, brevlonMedian - shellMedian);
    std::printf("  medians of the rounds' ratios: Brevlon with the module / bare = %.2f; "
                "/ (1.5 x bare + data context) = %.2f; Brevlon without modules / bare = %.2f\n",
                MedianRatio(brevlon, bare), MedianRatio(brevlon, goal), MedianRatio(shell, bare));
    return 0;
}
