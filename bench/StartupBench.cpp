// The shell's start-up: from the start of the process to its maximised window mapped on the X
// display, for Brevlon and for bare Qt programs started the same way, in alternated runs.
//
//   xvfb-run -a -s '-screen 0 1280x800x24' bench_brevlon_start [rounds]
//
// Brevlon runs from two copies of the build's program folder: one as built, with the modules of
// its "comment" folder, and one without modules. Brevlon without modules is compared with a bare
// Qt Widgets main window, both to the window mapped. Brevlon with its modules, whose work view
// shows the guide page, is compared with a bare main window that shows the guide page in a
// QWebEngineView drawn by Qt Quick's software renderer, as Brevlon draws its pages: both to the
// guide page drawn on the screen (its background colour across part of a row of the screen).
// Brevlon builds its web view after its window shows and the bare program before, so their
// windows alone do not compare like with like; that figure is printed too, as the window alone.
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
#include <cstring>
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
    bool showsGuidePage = false;
    std::vector<double> windowTimes;
    std::vector<double> pageTimes;
};

// The guide page's background colour, as a pixel of the screen holds it.
constexpr uint32_t kGuidePageBackground = 0xf4f7fb;
// How many pixels of that colour one row of the screen shows once the page is drawn.
constexpr int kGuidePagePixels = 200;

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
    // the screen, and with page, to the guide page drawn on it; -1 when the program ends or the
    // time runs out first. The program is ended then.
    bool TimeStart(const Program &program, double &windowMs, double &pageMs)
    {
        std::vector<char *> argv;
        for (const std::string &argument : program.arguments)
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
        windowMs = -1;
        pageMs = -1;
        const auto done = [&] { return windowMs >= 0 && (!program.showsGuidePage || pageMs >= 0); };
        pollfd display{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (!done() && timer.elapsed() < kStartTimeoutMs && waitpid(pid, nullptr, WNOHANG) == 0) {
            poll(&display, 1, windowMs < 0 ? 20 : 5);
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && windowMs < 0
                    && CoversScreen(reinterpret_cast<xcb_map_notify_event_t *>(event)->window))
                    windowMs = timer.nsecsElapsed() / 1e6;
                free(event);
            }
            if (windowMs >= 0 && program.showsGuidePage && pageMs < 0 && ShowsGuidePage())
                pageMs = timer.nsecsElapsed() / 1e6;
        }
        kill(-pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return done();
    }

private:
    // Whether one of a few rows across the lower half of the screen shows the guide page's
    // background.
    bool ShowsGuidePage()
    {
        const int height = m_screen->height_in_pixels;
        for (const int row : {height / 2, height * 2 / 3, height * 5 / 6}) {
            std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
                xcb_get_image_reply(m_connection,
                                    xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screen->root, 0,
                                                  int16_t(row), m_screen->width_in_pixels, 1, ~0u),
                                    nullptr),
                &free);
            if (!image || image->depth != 24)
                continue;
            const uint8_t *pixels = xcb_get_image_data(image.get());
            const int pixelCount = xcb_get_image_data_length(image.get()) / 4;
            int background = 0;
            for (int i = 0; i < pixelCount; ++i) {
                uint32_t pixel = 0;
                std::memcpy(&pixel, pixels + 4 * i, 4);
                background += (pixel & 0xffffff) == kGuidePageBackground ? 1 : 0;
            }
            if (background >= kGuidePagePixels)
                return true;
        }
        return false;
    }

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
         false,
         {},
         {}},
        {"bare Qt Widgets main window", {BARE_WINDOW}, false, {}, {}},
        {"Brevlon with its modules",
         {QFile::encodeName(withModules.filePath(QStringLiteral("Brevlon"))).toStdString()},
         true,
         {},
         {}},
        {"bare main window with a QWebEngineView of the guide page",
         {BARE_WEB_WINDOW, QFile::encodeName(guide).toStdString()},
         true,
         {},
         {}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Program &program : programs) {
            double windowMs = -1, pageMs = -1;
            if (!display.TimeStart(program, windowMs, pageMs)) {
                std::fprintf(stderr, "%s showed no maximised window%s\n", program.label,
                             program.showsGuidePage ? " with the guide page" : "");
                return 1;
            }
            program.windowTimes.push_back(windowMs);
            program.pageTimes.push_back(pageMs);
        }
    }

    std::printf("process start to maximised window mapped, and to the guide page drawn, median of %d alternated "
                "rounds\n",
                rounds);
    for (const Program &program : programs) {
        std::printf("  %-58s window %8.1f ms", program.label, Median(program.windowTimes));
        if (program.showsGuidePage)
            std::printf("   page %8.1f ms", Median(program.pageTimes));
        std::printf("\n");
    }
    std::printf("ratio Brevlon without modules / bare Qt Widgets main window, to the window: %.2f (median of the "
                "rounds' ratios %.2f)\n",
                Median(programs[0].windowTimes) / Median(programs[1].windowTimes),
                MedianRatio(programs[0].windowTimes, programs[1].windowTimes));
    std::printf("ratio Brevlon with its modules / bare main window with a QWebEngineView, to the guide page drawn: "
                "%.2f (median of the rounds' ratios %.2f)\n",
                Median(programs[2].pageTimes) / Median(programs[3].pageTimes),
                MedianRatio(programs[2].pageTimes, programs[3].pageTimes));
    std::printf("  the same to the window alone, where Brevlon's web view is not made yet and the bare one's is: "
                "%.2f\n",
                Median(programs[2].windowTimes) / Median(programs[3].windowTimes));
    return 0;
}
