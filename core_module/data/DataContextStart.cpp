// Making the data context: on first use, or on a thread of its own while the module builds its
// windows.

#include "core_module/data/DataContext.h"
#include "core_module/data/DataReports.h"
#include "core_module/data/DbListCache.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QThread>

#include <loki/Singleton.h>

namespace core {

namespace {

using ContextHolder = Loki::SingletonHolder<CDataContext>;

// Where the context stands; touched on the application's thread only.
struct CContextStart
{
    bool made = false;
    // The thread making the context, until it has been waited for.
    QThread *maker = nullptr;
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

// Waits for a context being made; nothing when none is.
void FinishStart()
{
    CContextStart &start = ContextStart();
    if (!start.maker)
        return;
    start.maker->wait();
    delete start.maker;
    start.maker = nullptr;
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
    // A database that cannot be opened has been reported; the context comes on first use.
    if (!ConnectProgramDatabase())
        return;
    QThread *application = QThread::currentThread();
    const QList<QSqlDriver *> drivers = DriversOfThisThread();
    start.maker = QThread::create([drivers, application] {
        ContextHolder::Instance();
        for (QSqlDriver *driver : drivers)
            driver->moveToThread(application);
    });
    for (QSqlDriver *driver : drivers)
        driver->moveToThread(start.maker);
    start.maker->start();
}

bool IsDataContextStarting()
{
    return ContextStart().maker != nullptr;
}

} // namespace core
