/*
 * Runs statements and transactions for the server kinds over one COdbcSession. A statement goes
 * through Prepare, which has the derived kind rewrite it and then logs it, and on to a QSqlQuery;
 * a failure goes through Fail to the kind's OnError. m_connected guards every operation but Close,
 * and while it is true m_session is set, so OpenConnection must succeed first. m_inTransaction
 * pairs each begin with one commit or rollback.
 */
#include "db_adapter/src/OdbcBackend.h"

#include "db_adapter/src/ConnectionTable.h"
#include "db_adapter/src/DebugLog.h"
#include "db_adapter/src/OdbcSession.h"
#include "db_adapter/src/RowUpdate.h"
#include "db_adapter/src/SqlStatements.h"

#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace halvik {

COdbcBackend::COdbcBackend(CDebugLog &monitorLog) : m_monitorLog(monitorLog)
{ }

COdbcBackend::~COdbcBackend() = default;

// An empty text, which COdbcConnectText gives for a value it cannot write, is refused before the
// present connection is touched. Past that check the old session is gone even if the new one fails
// to open. The new session stays local until it is open, so a failed one is destroyed on return.
int COdbcBackend::OpenConnection(const QString &connectText)
{
    if (connectText.isEmpty())
        return 0;
    m_session.reset();
    m_connected = false;
    auto session = std::make_unique<COdbcSession>();
    if (!session->Open(connectText))
        return 0;
    m_session = std::move(session);
    m_connected = true;
    return 1;
}

int COdbcBackend::Close()
{
    QMutexLocker locker(&m_lock);
    m_session.reset();
    m_connected = false;
    return 1;
}

void COdbcBackend::MarkClosed()
{
    // Cleared before the callback runs, so a call made from inside it already finds the connection
    // closed.
    m_connected = false;
    if (CloseFun callback = CloseCallback())
        callback();
}

bool COdbcBackend::Prepare(const QString &statement, QString &rewritten)
{
    // The NUL check comes after the rewriting, so it covers the text that is really sent. Logging
    // comes before the run, so a statement that then fails is in the log too.
    rewritten = Rewrite(statement);
    // The driver would read a statement only up to a NUL: such a statement never runs.
    if (rewritten.contains(QChar(u'\0')))
        return false;
    if (FitsStatement(rewritten))
        m_monitorLog.Write(rewritten);
    return true;
}

void COdbcBackend::Fail(const QString &operation, const DriverError &error, const QString &statement)
{
    // Callers read the error before coming here: IsDead calls the driver on the connection handle,
    // which would discard the diagnostic records that DatabaseError needs.
    OnError(m_session->IsDead(), operation, error, statement);
}

int COdbcBackend::Select(const QString &statement, CRecordset &recordset)
{
    QString rewritten;
    if (!m_connected || !Prepare(statement, rewritten))
        return 0;
    QSqlQuery query(m_session->Database());
    // Must be set before exec. Load reads the rows once from first to last, so the driver need not
    // keep them for going back.
    query.setForwardOnly(true);
    if (query.exec(rewritten) && recordset.Load(query))
        return 1;
    // Load may have failed after taking some rows; closing drops them, so a failed select shows
    // none.
    recordset.Close();
    Fail(QStringLiteral("Select"), QueryError(query), rewritten);
    return 0;
}

int COdbcBackend::Execute(const QString &statement)
{
    QMutexLocker locker(&m_lock);
    QString rewritten;
    if (!m_connected || !Prepare(statement, rewritten))
        return 0;
    QSqlQuery query(m_session->Database());
    if (query.exec(rewritten))
        return 1;
    Fail(QStringLiteral("Execute"), QueryError(query), rewritten);
    return 0;
}

int COdbcBackend::UpdateRow(const QString &table, const QString &where, const QList<PendingValue> &values)
{
    QMutexLocker locker(&m_lock);
    QString assignments, statement, rewritten, rows;
    // Prepare comes last because it writes to the log: an update that cannot be built leaves no
    // entry. The select over the same table and where clause is only rewritten, and goes to
    // UpdateOneRow along with the transaction state.
    if (!m_connected || !PendingAssignments(values, assignments) || !BuildUpdate(statement, table, assignments, where)
        || !BuildSelect(rows, table, QStringLiteral("*"), where, QString()) || !Prepare(statement, rewritten))
        return 0;
    QSqlDatabase database = m_session->Database();
    DriverError error;
    const RowUpdate result = UpdateOneRow(database, rewritten, values, m_inTransaction, Rewrite(rows), error);
    // Only Failed is reported as an error; any other result except Updated gives 0 without a call
    // to OnError.
    if (result == RowUpdate::Failed)
        Fail(QStringLiteral("Update"), error, rewritten);
    return result == RowUpdate::Updated ? 1 : 0;
}

int COdbcBackend::BeginTrans()
{
    QMutexLocker locker(&m_lock);
    if (!m_connected || m_inTransaction)
        return 0;
    QSqlDatabase database = m_session->Database();
    if (!database.transaction()) {
        Fail(QStringLiteral("BeginTrans"), DatabaseError(database), QString());
        return 0;
    }
    m_inTransaction = true;
    return 1;
}

int COdbcBackend::CommitTrans()
{
    QMutexLocker locker(&m_lock);
    if (!m_connected || !m_inTransaction)
        return 0;
    QSqlDatabase database = m_session->Database();
    if (!database.commit()) {
        Fail(QStringLiteral("CommitTrans"), DatabaseError(database), QString());
        return 0;
    }
    // Reached only after a successful commit: when it fails the transaction still counts as open,
    // so the caller can roll it back.
    m_inTransaction = false;
    return 1;
}

int COdbcBackend::RollbackTrans()
{
    QMutexLocker locker(&m_lock);
    if (!m_connected || !m_inTransaction)
        return 0;
    // Cleared before the attempt, so the transaction counts as ended even when the rollback fails.
    m_inTransaction = false;
    QSqlDatabase database = m_session->Database();
    if (database.rollback())
        return 1;
    Fail(QStringLiteral("RollbackTrans"), DatabaseError(database), QString());
    return 0;
}

} // namespace halvik
