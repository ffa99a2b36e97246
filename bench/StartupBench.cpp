// The shell's start-up: from the start of the process to its maximised window mapped on the X
// display, for Brevlon and for bare Qt programs started the same way, in alternated runs.
//
//   xvfb-run -a -s '-screen 0 1280x800x24' bench_brevlon_start [rounds]
//
// Brevlon runs from two copies of the build's program folder: one as built, with the modules of
// its "comment" folder, and one without modules. Brevlon without modules is compared with a bare
// Qt Widgets main window; Brevlon with its modules, whose work view shows the guide page, with a
// bare main window that shows the guide page in a QWebEngineView.
#include "bench/BenchRuntimeFolder.h"
#include "bench/BenchTiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDefaultRounds = 11;
constexpr qint64 kStartTimeoutMs = 60000;

struct Program
{
    const char *label;
    std::vector<std::string> arguments; // the program first
    std::vector<double> times;
};

bool CopyFolder(const QString &from, const QString &to, const QString &leaveOut)
{
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        if (!leaveOut.isEmpty() && (relative == leaveOut || relative.startsWith(leaveOut + u'/')))
            continue;
        const QString target = QDir(to).filePath(relative);
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target))
            return false;
    }
    return true;
}

class CDisplay
{
public:
    CDisplay()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        // Every window mapped at the top level is reported.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~CDisplay() { xcb_disconnect(m_connection); }

    bool IsOpen() const { return m_screen != nullptr; }

    // Milliseconds from the start of the program to the mapping of a top-level window that covers
    // the screen; -1 when the program ends or the time runs out first. The program is ended then.
    double TimeToWindow(const std::vector<std::string> &arguments)
    {
        std::vector<char *> argv;
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);

        QElapsedTimer timer;
        timer.start();
        const pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            execv(argv[0], argv.data());
            _exit(127);
        }
        double elapsed = -1;
        pollfd display{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (elapsed < 0 && timer.elapsed() < kStartTimeoutMs && waitpid(pid, nullptr, WNOHANG) == 0) {
            poll(&display, 1, 20);
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && elapsed < 0
                    && CoversScreen(reinterpret_cast<xcb_map_notify_event_t *>(event)->window))
                    elapsed = timer.nsecsElapsed() / 1e6;
                free(event);
            }
        }
        kill(-pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return elapsed;
    }

private:
    bool CoversScreen(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr), &free);
        return geometry && geometry->width >= m_screen->width_in_pixels
            && geometry->height >= m_screen->height_in_pixels * 9 / 10;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_screen_t *m_screen = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : kDefaultRounds;
    CDisplay display;
    if (!display.IsOpen()) {
        std::fprintf(stderr, "no X display: run under xvfb-run -s '-screen 0 1280x800x24'\n");
        return 1;
    }
    // The web engine refuses its sandbox to the root user of a container; every program gets the
    // same environment.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const std::unique_ptr<QTemporaryDir> runtime = MakeSessionRuntimeFolder();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));

    const QString programFolder = QStringLiteral(PROGRAM_DIR);
    QTemporaryDir withModules, withoutModules;
    if (!CopyFolder(programFolder, withModules.path(), QString())
        || !CopyFolder(programFolder, withoutModules.path(), QStringLiteral("comment"))) {
        std::fprintf(stderr, "cannot copy the program folder %s\n", qPrintable(programFolder));
        return 1;
    }
    const QString guide = withModules.filePath(QStringLiteral("appResource/Guide/AssessmentGuide.html"));

    std::vector<Program> programs = {
        {"Brevlon without modules",
         {QFile::encodeName(withoutModules.filePath(QStringLiteral("Brevlon"))).toStdString()},
         {}},
        {"bare Qt Widgets main window", {BARE_WINDOW}, {}},
        {"Brevlon with its modules",
         {QFile::encodeName(withModules.filePath(QStringLiteral("Brevlon"))).toStdString()},
         {}},
        {"bare main window with a QWebEngineView of the guide page",
         {BARE_WEB_WINDOW, QFile::encodeName(guide).toStdString()},
         {}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Program &program : programs) {
            const double ms = display.TimeToWindow(program.arguments);
            if (ms < 0) {
                std::fprintf(stderr, "%s showed no maximised window\n", program.label);
                return 1;
            }
            program.times.push_back(ms);
        }
    }

    std::printf("process start to maximised window mapped, median of %d alternated rounds\n", rounds);
    for (const Program &program : programs)
        std::printf("  %-58s %8.1f ms\n", program.label, Median(program.times));
    std::printf(
        "ratio Brevlon without modules / bare Qt Widgets main window: %.2f (median of the rounds' ratios %.2f)\n",
        Median(programs[0].times) / Median(programs[1].times), MedianRatio(programs[0].times, programs[1].times));
    std::printf("ratio Brevlon with its modules / bare main window with a QWebEngineView: %.2f "
                "(median of the rounds' ratios %.2f)\n",
                Median(programs[2].times) / Median(programs[3].times),
                MedianRatio(programs[2].times, programs[3].times));
    return 0;
}
