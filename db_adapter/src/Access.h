#pragma once

#include "db_adapter/src/DbBackend.h"

#include <QRecursiveMutex>
#include <QString>

class QSqlDatabase;

namespace halvik {

// The Access kind: one connection to an SQLite database file through Qt Sql. The file must exist
// and be an SQLite database; opening never creates it. cdate() is available in every statement.
class CAccess final : public CDbBackend
{
public:
    explicit CAccess(CDebugLog &monitorLog);
    ~CAccess() override;

    // first and second are the folder and the file name; the path is the two joined.
    int Open(const QString &first, const QString &second, const QString &user, const QString &password) override;
    int OpenPath(const QString &path, const QString &user, const QString &password);
    int Close() override;
    bool IsConnected() const override { return m_connected; }
    int Select(const QString &statement, CRecordset &recordset) override;
    int SelectEach(const QString &statement, IHalvikRowReader &reader) override;
    int Execute(const QString &statement) override;
    int UpdateRow(const QString &table, const QString &where, const QList<PendingValue> &values) override;
    // The transaction takes the database's write lock at its start (waiting for it as long as any
    // statement waits), so that no other connection changes what it has read until it ends.
    int BeginTrans() override;
    int CommitTrans() override;
    int RollbackTrans() override;
    bool IsBusy() const override { return m_busy; }
    int CompressDB() override;
    int BackupDB(const QString &path) override;
    int ResumeDB(const QString &path) override;

    bool BuildSelect(QString &out, const QString &table, const QString &columns, const QString &where,
                     const QString &orderBy) override;
    bool BuildInsert(QString &out, const QString &table, const QString &assignments) override;
    bool BuildUpdate(QString &out, const QString &table, const QString &assignments, const QString &where) override;
    bool BuildDelete(QString &out, const QString &table, const QString &where) override;

private:
    QSqlDatabase Database() const;
    void CloseStep();
    void Monitor(const QString &statement);
    // Whether a statement may run: the connection is open and a transaction begun on it has not
    // been ended by the database itself (as after a full disk), which would let what follows be
    // kept on its own.
    bool MayRun() const;
    // Runs a statement that returns no rows; a failure is logged under the operation's name.
    int Run(const QString &statement, const QString &operation);
    // Notes whether a failure that the database reported with this result code came from a lock.
    void NoteFailure(int resultCode);
    // Runs a select through the SQLite C API on the connection's own handle: read(handle, error)
    // reads its rows. A failure is noted and logged; an ending by the caller is neither.
    template <typename Read>
    int SelectThroughHandle(const QString &statement, Read read);

    CDebugLog &m_monitorLog;
    QString m_path, m_user, m_password;
    QRecursiveMutex m_lock; // serialises Close and Execute
    bool m_connected = false;
    bool m_inTransaction = false;
    bool m_busy = false;
    QString m_connectionName;
};

} // namespace halvik
