/*
 * Runs one connection to an SQLite database file: statements that write go through Qt's SQL
 * driver, while selects read their rows straight from the driver's native handle. OpenPath must
 * succeed first, since it sets the connected flag and the path that other operations rely on.
 * Execute, UpdateRow and the selects ask MayRun before they touch the database, and a failed
 * statement sets the busy flag through NoteFailure. Backup, restore and compaction work on the
 * stored path instead of the Qt connection.
 */
#include "db_adapter/src/Access.h"

#include "db_adapter/src/DebugLog.h"
#include "db_adapter/src/RowUpdate.h"
#include "db_adapter/src/SqlStatements.h"
#include "db_adapter/src/SqliteFile.h"
#include "db_adapter/src/SqliteRows.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>
#include <sqlite3.h>

namespace halvik {

namespace {

QString NextConnectionName()
{
    // Qt keeps connections by name for the whole process, and adding a name again replaces the
    // earlier connection, so each object needs its own. The atomic counter keeps names distinct
    // across threads.
    static std::atomic<int> next{0};
    return QStringLiteral("Halvik-Access-%1").arg(next++);
}

sqlite3 *NativeHandle(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // The variant holds the pointer itself, so constData points at a sqlite3* and needs one more
    // dereference. The type name is checked first because the cast would misread another type.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// An SQLite URI that opens the file for reading and writing and never creates it.
QString OpenExistingUri(const QString &path)
{
    // Full encoding keeps characters of the path from acting as URI syntax: a file named a?b.db
    // becomes a%3Fb.db, so mode=rw stays the only query.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
        + QStringLiteral("?mode=rw");
}

// Whether the database's pages hold together ("PRAGMA quick_check"): a damaged database is not
// worked on, so that nothing written into it spreads the damage.
bool PassesQuickCheck(const QSqlDatabase &database)
{
    // An intact database answers with the single row "ok", a damaged one with descriptions of its
    // problems, so the first row decides.
    QSqlQuery check(database);
    return check.exec(QStringLiteral("PRAGMA quick_check")) && check.next()
        && check.value(0).toString() == QLatin1String("ok");
}

bool IsLockResult(int resultCode)
{
    // The low byte of an extended result code is its primary code: 517 (SQLITE_BUSY_SNAPSHOT)
    // gives 5, SQLITE_BUSY.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SameFile(const QString &a, const QString &b)
{
    // The canonical path resolves links and is empty for a missing file. Without the test for
    // empty, two missing files would count as the same one.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

CAccess::CAccess(CDebugLog &monitorLog) : m_monitorLog(monitorLog), m_connectionName(NextConnectionName())
{ }

CAccess::~CAccess()
{
    CloseStep();
}

QSqlDatabase CAccess::Database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

// Keeps m_path, m_user and m_password, which CompressDB needs to open the connection again.
void CAccess::CloseStep()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        // The temporary QSqlDatabase is gone at the end of this statement; removeDatabase requires
        // that no copy of the connection is still in use.
        Database().close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_connected = false;
    m_inTransaction = false;
}

int CAccess::Open(const QString &first, const QString &second, const QString &user, const QString &password)
{
    // The two parts are joined without a separator, so "data/" and "main.db" work while "data" and
    // "main.db" name datamain.db.
    const QString path = first + second;
    if (!FitsStatement(path))
        return 0;
    return OpenPath(path, user, password);
}

int CAccess::OpenPath(const QString &path, const QString &user, const QString &password)
{
    if (m_connected)
        CloseStep();
    // The check comes first: the driver would create a missing file.
    if (path.contains(QChar(u'\0')) || !HasSqliteHeader(path))
        return 0;
    // The inner block destroys the local QSqlDatabase before CloseStep removes the connection on
    // failure.
    bool opened = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        // Without the URI option the driver would take "?mode=rw" as part of the file name. The
        // timeout makes a statement wait up to 5000 ms for another connection's lock.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        database.setDatabaseName(OpenExistingUri(path));
        opened = database.open() && RegisterCDate(NativeHandle(database)) && PassesQuickCheck(database);
    }
    if (!opened) {
        CloseStep();
        return 0;
    }
    // A database file has no accounts of its own; user and password are kept only so that the
    // connection can be opened again after compaction.
    m_connected = true;
    m_path = path;
    m_user = user;
    m_password = password;
    return 1;
}

int CAccess::Close()
{
    QMutexLocker locker(&m_lock);
    CloseStep();
    return 1;
}

void CAccess::Monitor(const QString &statement)
{
    if (FitsStatement(statement))
        m_monitorLog.Write(statement);
}

// SQLite can end a transaction by itself after some errors and is then back in autocommit mode.
// Statements are refused from there until RollbackTrans, as each would otherwise be kept on its
// own, outside the transaction the caller believes is open.
bool CAccess::MayRun() const
{
    if (!m_connected)
        return false;
    return !m_inTransaction || sqlite3_get_autocommit(NativeHandle(Database())) == 0;
}

void CAccess::NoteFailure(int resultCode)
{
    m_busy = IsLockResult(resultCode);
}

template <typename Read>
int CAccess::SelectThroughHandle(const QString &statement, Read read)
{
    m_busy = false;
    if (!MayRun())
        return 0;
    Monitor(statement);
    QString error;
    sqlite3 *handle = NativeHandle(Database());
    if (read(handle, error))
        return 1;
    // A failed read without an error text is no database error, so it is neither logged nor
    // counted as busy.
    if (error.isEmpty())
        return 0;
    const int code = handle ? sqlite3_errcode(handle) : SQLITE_OK;
    NoteFailure(code);
    CKelLog::GetInstance().Write(QStringLiteral("Select"), {QString(), QString::number(code), error}, statement);
    return 0;
}

int CAccess::Select(const QString &statement, CRecordset &recordset)
{
    // Rows are read straight into the recordset's compact store.
    const int result = SelectThroughHandle(statement, [&](sqlite3 *handle, QString &error) {
        QStringList fields;
        CCellStore values;
        if (!ReadRows(handle, statement, fields, values, error))
            return false;
        recordset.Open(fields, std::move(values));
        return true;
    });
    // A failed select closes the recordset, so rows of an earlier select can't be taken for its
    // result.
    if (!result)
        recordset.Close();
    return result;
}

int CAccess::SelectEach(const QString &statement, IHalvikRowReader &reader)
{
    return SelectThroughHandle(statement, [&](sqlite3 *handle, QString &error) {
        const bool read = ReadRows(handle, statement, reader, error);
        // Rows read one at a time are the bulk reads of whole tables, whose pages the caller keeps
        // in its own form: the connection's page cache lets them go instead of holding them on.
        sqlite3_db_release_memory(handle);
        return read;
    });
}

// Does not ask MayRun itself: callers do so where it applies, and RollbackTrans must get through
// without it.
int CAccess::Run(const QString &statement, const QString &operation)
{
    Monitor(statement);
    QSqlQuery query(Database());
    if (query.exec(statement))
        return 1;
    const DriverError error = QueryError(query);
    NoteFailure(error.nativeCode.toInt());
    CKelLog::GetInstance().Write(operation, error, statement);
    return 0;
}

int CAccess::Execute(const QString &statement)
{
    QMutexLocker locker(&m_lock);
    m_busy = false;
    if (!MayRun())
        return 0;
    return Run(statement, QStringLiteral("Execute"));
}

int CAccess::UpdateRow(const QString &table, const QString &where, const QList<PendingValue> &values)
{
    QMutexLocker locker(&m_lock);
    m_busy = false;
    QString assignments, statement, rows;
    if (!MayRun() || !PendingAssignments(values, assignments) || !BuildUpdate(statement, table, assignments, where)
        || !BuildSelect(rows, table, QStringLiteral("*"), where, QString()))
        return 0;
    Monitor(statement);
    QSqlDatabase database = Database();
    DriverError error;
    const RowUpdate result = UpdateOneRow(database, statement, values, m_inTransaction, rows, error);
    if (result == RowUpdate::Failed) {
        NoteFailure(error.nativeCode.toInt());
        CKelLog::GetInstance().Write(QStringLiteral("Update"), error, statement);
    }
    // A result that is neither Failed nor Updated also returns 0, but leaves no log entry and no
    // busy mark.
    return result == RowUpdate::Updated ? 1 : 0;
}

int CAccess::BeginTrans()
{
    QMutexLocker locker(&m_lock);
    m_busy = false;
    if (!m_connected || m_inTransaction)
        return 0;
    // IMMEDIATE takes the write lock now, so a conflict with another writer shows here and not at
    // a later statement.
    m_inTransaction = Run(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("BeginTrans")) != 0;
    return m_inTransaction ? 1 : 0;
}

int CAccess::CommitTrans()
{
    QMutexLocker locker(&m_lock);
    m_busy = false;
    if (!m_connected || !m_inTransaction)
        return 0;
    if (!MayRun() || !Run(QStringLiteral("COMMIT"), QStringLiteral("CommitTrans")))
        return 0;
    // Reached only after a successful COMMIT; a failed one leaves the flag set, so the caller can
    // still roll back.
    m_inTransaction = false;
    return 1;
}

int CAccess::RollbackTrans()
{
    QMutexLocker locker(&m_lock);
    if (!m_connected || !m_inTransaction)
        return 0;
    // A transaction that the database has ended already has nothing left to undo.
    sqlite3 *handle = NativeHandle(Database());
    // Run may overwrite the busy flag, yet the caller must still learn after the rollback whether
    // the operation before it met a lock.
    const bool busy = m_busy;
    const int result =
        sqlite3_get_autocommit(handle) != 0 || Run(QStringLiteral("ROLLBACK"), QStringLiteral("RollbackTrans"));
    m_busy = busy;
    // The state is read back from SQLite, so a rollback that failed leaves the transaction marked
    // open and can be tried again.
    m_inTransaction = sqlite3_get_autocommit(handle) == 0;
    return result;
}

int CAccess::CompressDB()
{
    // Closing first ends a transaction still open here, whose lock would block the separate
    // connection that compacts the file.
    Close();
    if (m_path.isEmpty())
        return 0;
    // Compacted in place, so that every other connection to the file goes on working on it.
    bool compacted = false;
    {
        CSqliteFile database;
        compacted = database.Open(m_path, CSqliteFile::ReadWrite) && database.Vacuum();
    }
    if (!compacted)
        return 0;
    return OpenPath(m_path, m_user, m_password);
}

int CAccess::BackupDB(const QString &path)
{
    if (m_path.isEmpty() || SameFile(path, m_path))
        return 0;
    return CopyDatabase(m_path, path) ? 1 : 0;
}

int CAccess::ResumeDB(const QString &path)
{
    if (m_path.isEmpty() || SameFile(path, m_path))
        return 0;
    CSqliteFile source;
    // The source is checked before the target is even opened, so an unsound backup leaves the
    // current database untouched.
    if (!source.Open(path, CSqliteFile::ReadOnly) || !source.IsSound())
        return 0;
    CSqliteFile database;
    if (!database.Open(m_path, CSqliteFile::ReadWrite))
        return 0;
    return database.RestoreFrom(source) ? 1 : 0;
}

bool CAccess::BuildSelect(QString &out, const QString &table, const QString &columns, const QString &where,
                          const QString &orderBy)
{
    return BuildAccessSelect(out, table, columns, where, orderBy);
}

bool CAccess::BuildInsert(QString &out, const QString &table, const QString &assignments)
{
    // The namespace qualifier is needed: the plain name would find this method again and recurse
    // without end.
    return halvik::BuildInsert(out, table, assignments);
}

bool CAccess::BuildUpdate(QString &out, const QString &table, const QString &assignments, const QString &where)
{
    return halvik::BuildUpdate(out, table, assignments, where);
}

bool CAccess::BuildDelete(QString &out, const QString &table, const QString &where)
{
    return BuildAccessDelete(out, table, where);
}

} // namespace halvik
