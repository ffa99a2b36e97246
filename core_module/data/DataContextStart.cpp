// Making the data context: on first use, or on a thread of its own while the module builds its
// windows.

#include "core_module/data/DataContext.h"
#include "core_module/data/DataReports.h"
#include "core_module/data/DbListCache.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>

#include <loki/Singleton.h>

#include <chrono>
#include <optional>
#include <utility>

namespace core {

namespace {

using ContextHolder = Loki::SingletonHolder<CDataContext>;

class CMakerLaunch;

// Where the context stands. The application's thread alone writes and reads made, maker, launch
// and launched. The maker writes failure; the application's thread touches it only once wait() on
// the maker has returned, and the maker's end orders its write before that.
struct CContextStart
{
    bool made = false;
    // The thread making the context, until it has been waited for.
    QThread *maker = nullptr;
    // What sets the maker going once the application's event loop runs, and receives the maker's
    // report of a database it could not open; it lives as long as the maker, so that nothing of
    // this library is left in the application (a timer, an event filter, a queued call) once the
    // start has ended. Null where no application runs.
    CMakerLaunch *launch = nullptr;
    // Whether the maker runs (or has run): it is started once the application's event loop runs,
    // or at once when it is waited for first.
    bool launched = false;
    // Why the maker could not open the database; written by the maker, read once it has ended.
    std::optional<ConnectFailure> failure;
};

CContextStart &ContextStart()
{
    static CContextStart start;
    return start;
}

// The drivers of the database connections of the calling thread. A connection is used only on
// the thread its driver belongs to: the maker takes them over while it loads and gives them back.
QList<QSqlDriver *> DriversOfThisThread()
{
    QList<QSqlDriver *> drivers;
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString &name : names) {
        const QSqlDatabase database = QSqlDatabase::database(name, false);
        if (database.isValid() && database.driver()->thread() == QThread::currentThread())
            drivers.append(database.driver());
    }
    return drivers;
}

// Starts the maker, which takes over the drivers of this thread's connections while it loads;
// nothing when there is none or it has been started.
void LaunchMaker()
{
    CContextStart &start = ContextStart();
    if (!start.maker || start.launched)
        return;
    start.launched = true;
    for (QSqlDriver *driver : DriversOfThisThread())
        driver->moveToThread(start.maker);
    start.maker->start();
}

// Starts the maker once the first window has been exposed and drawn, or, where no window shows,
// a moment after the event loop began; GetDataContext starts it at once when it comes first. Its
// timer, its event filter and the calls queued to it go with it.
class CMakerLaunch : public QObject
{
public:
    explicit CMakerLaunch(QCoreApplication *application) : m_application(application)
    {
        m_application->installEventFilter(this);
        m_withoutWindow.setSingleShot(true);
        connect(&m_withoutWindow, &QTimer::timeout, this, &CMakerLaunch::Launch);
        m_withoutWindow.start(kWithoutWindow);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Queued, so that the window's drawing of this exposure comes first.
        if (event->type() == QEvent::Expose && watched->isWindowType())
            QMetaObject::invokeMethod(this, &CMakerLaunch::Launch, Qt::QueuedConnection);
        return false;
    }

private:
    static constexpr std::chrono::milliseconds kWithoutWindow{250};

    void Launch()
    {
        m_withoutWindow.stop();
        m_application->removeEventFilter(this);
        LaunchMaker();
    }

    QCoreApplication *m_application;
    QTimer m_withoutWindow;
};

// Forgets the maker and its launch once it has ended or was never set going.
void ClearStart(CContextStart &start)
{
    delete start.maker;
    start.maker = nullptr;
    delete start.launch;
    start.launch = nullptr;
    start.launched = false;
}

// Waits for a context being made; nothing when none is. A database that the maker could not
// open is reported here, on the application's thread, and the context is then made on first use
// as without a start.
void FinishStart()
{
    CContextStart &start = ContextStart();
    if (!start.maker)
        return;
    LaunchMaker();
    start.maker->wait();
    ClearStart(start);
    if (const std::optional<ConnectFailure> failure = std::exchange(start.failure, std::nullopt)) {
        ReportConnectFailed(*failure);
        return;
    }
    start.made = true;
}

} // namespace

CDataContext &GetDataContext()
{
    FinishStart();
    CDataContext &context = ContextHolder::Instance();
    ContextStart().made = true;
    // Lists that could not be read are told on this thread, whichever thread loaded them.
    const QString unread = context.GetListCache().TakeLoadFailure();
    if (!unread.isEmpty())
        ReportAppMessage(unread);
    return context;
}

void StartDataContext()
{
    CContextStart &start = ContextStart();
    if (start.made || start.maker)
        return;
    // The maker's reading of the database would compete with the building and first drawing of
    // the window (for memory above all, with a large database).
    if (QCoreApplication *application = QCoreApplication::instance())
        start.launch = new CMakerLaunch(application);
    // Opening the database checks its structure, which takes longer the larger it is: the maker
    // opens it too, so that the application's thread goes on to show its windows at once.
    QThread *application = QThread::currentThread();
    CMakerLaunch *launch = start.launch;
    start.maker = QThread::create([application, launch] {
        CContextStart &state = ContextStart();
        state.failure = OpenProgramDatabase();
        if (!state.failure)
            ContextHolder::Instance();
        for (QSqlDriver *driver : DriversOfThisThread())
            driver->moveToThread(application);
        // A database that cannot be opened is told as soon as the application's thread is free,
        // whether or not anything waits for the context; nothing has been written to it. The
        // launch is there until the maker has been waited for, and the call goes with it.
        if (state.failure && launch)
            QMetaObject::invokeMethod(launch, &FinishStart, Qt::QueuedConnection);
    });
    if (!start.launch)
        LaunchMaker();
}

void EndDataContextStart()
{
    CContextStart &start = ContextStart();
    if (start.maker && !start.launched)
        ClearStart(start);
    else
        FinishStart();
}

bool IsDataContextMade()
{
    return ContextStart().made;
}

bool IsDataContextStarting()
{
    return ContextStart().maker != nullptr;
}

} // namespace core
