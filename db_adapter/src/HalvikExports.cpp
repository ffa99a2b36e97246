// The exported functions of Halvik: each looks its handle up in the connection table and hands
// the call to the connection it names. An unknown handle gives 0.

#include "db_adapter/include/Halvik.h"

#include "db_adapter/src/ConnectionTable.h"

using namespace halvik;

namespace {

// Null arrives at the connection as an empty QString, so an argument may be left null without
// being read through. Any other text is read up to its terminating NUL, which it must have because
// no length comes with it.
QString Text(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Returns null when the table has no such handle, so callers test the result before using it. A
// null handle is looked up as an empty text.
CAdoDB *Lookup(const char16_t *handle)
{
    return CConnectionTable::Instance().Find(Text(handle));
}

// The recordset a select fills, closed first: whatever it held before is gone, so a select that
// fails for any reason leaves it closed.
CRecordset *ClosedRecordset(IHalvikRecordset *recordset)
{
    // A null from FromCaller is passed on to the caller, and both selects then return 0 before any
    // statement runs.
    CRecordset *rows = CRecordset::FromCaller(recordset);
    if (rows)
        rows->Close();
    return rows;
}

} // namespace

extern "C" {

// Stores one callback for all connections and returns the new one, not the one it replaces.
// COdbcBackend::MarkClosed reads it each time it marks a connection closed and skips a null, so
// setting null switches the notice off there.
CloseFun SetCloseFun(CloseFun fn)
{
    CloseCallback() = fn;
    return fn;
}

int AlterTable(const char16_t *handle, qint16 op, const char16_t *table, const char16_t *definition)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->AlterTable(op, Text(table), Text(definition)) : 0;
}

int BackupDB(const char16_t *handle, const char16_t *path)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->BackupDB(Text(path)) : 0;
}

// In COdbcBackend a connection holds one transaction at a time: a second begin before the commit
// or rollback gives 0 and leaves the first one running.
int BeginTrans(const char16_t *handle)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->BeginTrans() : 0;
}

// With an unknown handle busy is not written, so the caller must look at the return value before
// reading it.
int BusyState(const char16_t *handle, int *busy)
{
    const CAdoDB *connection = Lookup(handle);
    return connection ? connection->BusyState(busy) : 0;
}

int CommitTrans(const char16_t *handle)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->CommitTrans() : 0;
}

int CompressDB(const char16_t *handle)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->CompressDB() : 0;
}

// The one call on a connection that needs no handle, since it is the call that makes one: it goes
// to the table itself. The meaning of first and second depends on the kind; COracle::Open joins
// them as "first/second" to name the data source.
int ConnectDB(DbKind kind, const char16_t *first, const char16_t *second, const char16_t *user,
              const char16_t *password, char16_t *handleOut)
{
    return CConnectionTable::Instance().Connect(kind, Text(first), Text(second), Text(user), Text(password), handleOut);
}

// As with BusyState, connected keeps its old value when the handle is unknown, so a 0 returned
// here says nothing about it.
int ConnectedState(const char16_t *handle, int *connected)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->ConnectedState(connected) : 0;
}

// Creating and deleting databases is not the adapter's business: these always fail.
int CreateDB(const char16_t *, const char16_t *, const char16_t *, const char16_t *, const char16_t *)
{
    return 0;
}

int DelDB(const char16_t *, const char16_t *, const char16_t *)
{
    return 0;
}

int CreateTable(const char16_t *handle, const char16_t *table, const char16_t *definitions)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->CreateTable(Text(table), Text(definitions)) : 0;
}

// No statement form exists for views: both view operations fail.
int CreateView(const char16_t *, const char16_t *, const char16_t *, int)
{
    return 0;
}

int DeleteView(const char16_t *, const char16_t *)
{
    return 0;
}

int DeleteRec(const char16_t *handle, const char16_t *table, const char16_t *where)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->DeleteRec(Text(table), Text(where)) : 0;
}

int DeleteTable(const char16_t *handle, const char16_t *table)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->DeleteTable(Text(table)) : 0;
}

int DisconnectDB(const char16_t *handle)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->DisconnectDB() : 0;
}

int Execute_Ex(const char16_t *handle, const char16_t *statement)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->Execute_Ex(Text(statement)) : 0;
}

int IntoRec(const char16_t *handle, const char16_t *table, const char16_t *assignments)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->IntoRec(Text(table), Text(assignments)) : 0;
}

// The log belongs to the connection's kind, not to the connection: switching it through one handle
// switches it for every connection of that kind. An unknown handle, or a kind without a log, is
// passed over silently because there is no result to report it in.
void MonitorSql(const char16_t *handle, int on)
{
    CAdoDB *connection = Lookup(handle);
    if (!connection)
        return;
    if (CDebugLog *log = MonitorLogOfKind(connection->Kind()))
        log->SetEnabled(on != 0);
}

int ResumeDB(const char16_t *handle, const char16_t *path)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->ResumeDB(Text(path)) : 0;
}

int RollbackTrans(const char16_t *handle)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->RollbackTrans() : 0;
}

// The recordset is closed before the handle is looked up, so even a call with an unknown handle
// does not leave the caller with the rows of an earlier select.
int Select(const char16_t *handle, const char16_t *table, const char16_t *columns, const char16_t *where,
           const char16_t *orderBy, IHalvikRecordset *recordset)
{
    CRecordset *rows = ClosedRecordset(recordset);
    CAdoDB *connection = Lookup(handle);
    if (!connection || !rows)
        return 0;
    if (!connection->Select(Text(table), Text(columns), Text(where), Text(orderBy), *rows))
        return 0;
    // The source is recorded only after the rows are in. It takes the caller's own table and where
    // texts, before any schema or date rewriting, together with the handle that the rows came
    // from.
    rows->SetSource(Text(handle), Text(table), Text(where));
    return 1;
}

// Unlike Select, this sets no source on the recordset: the statement comes as one text, with no
// separate table or where clause to record.
int Select_Ex(const char16_t *handle, const char16_t *statement, IHalvikRecordset *recordset)
{
    CRecordset *rows = ClosedRecordset(recordset);
    CAdoDB *connection = Lookup(handle);
    return connection && rows ? connection->Select_Ex(Text(statement), *rows) : 0;
}

// Hands the rows to the caller's reader in place of a recordset, so there is nothing to close
// first. A null reader gives 0 before any statement runs.
int SelectEach(const char16_t *handle, const char16_t *table, const char16_t *columns, const char16_t *where,
               const char16_t *orderBy, IHalvikRowReader *reader)
{
    CAdoDB *connection = Lookup(handle);
    return connection && reader
        ? connection->SelectEach(Text(table), Text(columns), Text(where), Text(orderBy), *reader)
        : 0;
}

int UpdateRec(const char16_t *handle, const char16_t *table, const char16_t *assignments, const char16_t *where)
{
    CAdoDB *connection = Lookup(handle);
    return connection ? connection->UpdateRec(Text(table), Text(assignments), Text(where)) : 0;
}

// The caller owns the result and gives it back through ReleaseRecordset, not with delete, so that
// it is freed by the same class that made it.
IHalvikRecordset *CreateRecordset()
{
    return CRecordset::Create();
}

void ReleaseRecordset(IHalvikRecordset *recordset)
{
    CRecordset::Release(recordset);
}
}
