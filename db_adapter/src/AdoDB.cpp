/*
 * Checks what a database operation needs, passes it to the backend and returns the backend's
 * result, or 0 when a required text is empty or there is no backend. Table operations have two
 * stages: a builder writes the statement into a local string, and the backend runs it only if the
 * builder succeeded. ConnectDB keeps the texts it was given, and CConnectionTable compares them
 * through IsSameConnection to find the entry again.
 */
#include "db_adapter/src/AdoDB.h"

#include "db_adapter/src/SqlStatements.h"

namespace halvik {

CAdoDB::CAdoDB(DbKind kind, std::unique_ptr<CDbBackend> backend) : m_backend(std::move(backend)), m_kind(kind)
{ }

CAdoDB::~CAdoDB() = default;

// Compares exactly, case included, so two spellings of one path count as two connections. The
// texts outlive a failed open and a DisconnectDB, which lets CConnectionTable::Connect find the
// entry and open it again under the same handle.
bool CAdoDB::IsSameConnection(DbKind kind, const QString &first, const QString &second, const QString &user,
                              const QString &password) const
{
    return kind == m_kind && first == m_first && second == m_second && user == m_user && password == m_password;
}

int CAdoDB::ConnectDB(const QString &first, const QString &second, const QString &user, const QString &password)
{
    // Refused before anything is stored, so the entry keeps the texts of its last accepted call.
    if (first.isEmpty() || second.isEmpty())
        return 0;
    m_first = first;
    m_second = second;
    m_user = user;
    m_password = password;
    if (!Backend())
        return 0;
    m_connected = Backend()->Open(first, second, user, password);
    return m_connected;
}

int CAdoDB::DisconnectDB()
{
    const int result = Backend() ? Backend()->Close() : 0;
    m_connected = 0;
    return result;
}

// The return value tells whether there is a backend to ask; the state itself goes to connected,
// which may be null. A closed connection gives 1 with *connected at 0, and
// CConnectionTable::Connect then reopens it, whereas a return of 0 makes it give up.
int CAdoDB::ConnectedState(int *connected) const
{
    if (!Backend())
        return 0;
    if (connected)
        *connected = Backend()->IsConnected() ? 1 : 0;
    return 1;
}

// Tests for the backend here, so Select and SelectEach may use it unchecked once this has returned
// true.
bool CAdoDB::BuildSelect(QString &statement, const QString &table, const QString &columns, const QString &where,
                         const QString &orderBy) const
{
    return !table.isEmpty() && Backend() && Backend()->BuildSelect(statement, table, columns, where, orderBy);
}

int CAdoDB::Select(const QString &table, const QString &columns, const QString &where, const QString &orderBy,
                   CRecordset &recordset)
{
    QString statement;
    return BuildSelect(statement, table, columns, where, orderBy) ? Backend()->Select(statement, recordset) : 0;
}

int CAdoDB::SelectEach(const QString &table, const QString &columns, const QString &where, const QString &orderBy,
                       IHalvikRowReader &reader)
{
    QString statement;
    return BuildSelect(statement, table, columns, where, orderBy) ? Backend()->SelectEach(statement, reader) : 0;
}

int CAdoDB::Select_Ex(const QString &statement, CRecordset &recordset)
{
    if (statement.isEmpty() || !Backend())
        return 0;
    return Backend()->Select(statement, recordset);
}

// Callers must have tested Backend() already. The builder fills the caller's string while the
// arguments are evaluated, and statement is a reference to that string, so the finished text is
// seen here whichever argument is evaluated first.
int CAdoDB::ExecuteBuilt(bool built, const QString &statement)
{
    return built ? Backend()->Execute(statement) : 0;
}

int CAdoDB::Execute_Ex(const QString &statement)
{
    if (statement.isEmpty() || !Backend())
        return 0;
    return Backend()->Execute(statement);
}

int CAdoDB::IntoRec(const QString &table, const QString &assignments)
{
    QString statement;
    if (table.isEmpty() || assignments.isEmpty() || !Backend())
        return 0;
    return ExecuteBuilt(Backend()->BuildInsert(statement, table, assignments), statement);
}

int CAdoDB::UpdateRec(const QString &table, const QString &assignments, const QString &where)
{
    QString statement;
    // An empty where is not refused but left to the backend's builder; DeleteRec does the same.
    if (table.isEmpty() || assignments.isEmpty() || !Backend())
        return 0;
    return ExecuteBuilt(Backend()->BuildUpdate(statement, table, assignments, where), statement);
}

int CAdoDB::DeleteRec(const QString &table, const QString &where)
{
    QString statement;
    if (table.isEmpty() || !Backend())
        return 0;
    return ExecuteBuilt(Backend()->BuildDelete(statement, table, where), statement);
}

int CAdoDB::CreateTable(const QString &table, const QString &definitions)
{
    QString statement;
    if (table.isEmpty() || definitions.isEmpty() || !Backend())
        return 0;
    // The statement comes from a free function rather than the backend, but the backend must still
    // exist to run it.
    return ExecuteBuilt(BuildCreateTable(statement, table, definitions), statement);
}

int CAdoDB::AlterTable(qint16 op, const QString &table, const QString &definition)
{
    QString statement;
    if (table.isEmpty() || definition.isEmpty() || !Backend())
        return 0;
    return ExecuteBuilt(BuildAlterTable(statement, op, table, definition), statement);
}

int CAdoDB::DeleteTable(const QString &table)
{
    QString statement;
    if (table.isEmpty() || !Backend())
        return 0;
    return ExecuteBuilt(BuildDropTable(statement, table), statement);
}

int CAdoDB::CompressDB()
{
    return Backend() ? Backend()->CompressDB() : 0;
}

int CAdoDB::BackupDB(const QString &path)
{
    return !path.isEmpty() && Backend() ? Backend()->BackupDB(path) : 0;
}

int CAdoDB::ResumeDB(const QString &path)
{
    return !path.isEmpty() && Backend() ? Backend()->ResumeDB(path) : 0;
}

int CAdoDB::UpdateRow(const QString &table, const QString &where, const QList<PendingValue> &values)
{
    if (table.isEmpty() || values.isEmpty() || !Backend())
        return 0;
    return Backend()->UpdateRow(table, where, values);
}

int CAdoDB::BeginTrans()
{
    return Backend() ? Backend()->BeginTrans() : 0;
}

int CAdoDB::CommitTrans()
{
    return Backend() ? Backend()->CommitTrans() : 0;
}

int CAdoDB::RollbackTrans()
{
    return Backend() ? Backend()->RollbackTrans() : 0;
}

int CAdoDB::BusyState(int *busy) const
{
    if (!Backend())
        return 0;
    if (busy)
        *busy = Backend()->IsBusy() ? 1 : 0;
    return 1;
}

} // namespace halvik
