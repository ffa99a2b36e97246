#pragma once

#include "db_adapter/src/DbBackend.h"
#include "db_adapter/src/DriverError.h"

#include <QRecursiveMutex>
#include <QString>
#include <memory>

namespace halvik {

class COdbcSession;

// What the server kinds share: one connection through Qt Sql's ODBC driver. Each kind says how a
// statement is rewritten before it runs (and is logged) and what happens after one fails.
class COdbcBackend : public CDbBackend
{
public:
    ~COdbcBackend() override;

    int Close() override;
    bool IsConnected() const override { return m_connected; }
    int Select(const QString &statement, CRecordset &recordset) override;
    int Execute(const QString &statement) override;
    int UpdateRow(const QString &table, const QString &where, const QList<PendingValue> &values) override;
    int BeginTrans() override;
    int CommitTrans() override;
    int RollbackTrans() override;
    int CompressDB() override { return 0; }

protected:
    explicit COdbcBackend(CDebugLog &monitorLog);

    // Opens the connection that the connect text describes, closing the present one first; 1
    // when it is open. A failure is not logged: the driver's words may name the user.
    int OpenConnection(const QString &connectText);
    // The statement as it runs and is logged.
    virtual QString Rewrite(const QString &statement) const = 0;
    // A statement failed; connectionLost tells whether the driver now finds the connection dead
    // (the server gone, the link broken), not merely the statement refused. For Execute it runs
    // under the connection's lock.
    virtual void OnError(bool connectionLost, const QString &operation, const DriverError &error,
                         const QString &statement) = 0;
    // Marks the connection closed (leaving the driver's connection as it is) and calls the close
    // callback.
    void MarkClosed();

private:
    // Rewrites and logs a statement (one too long for the log runs unlogged); false when it
    // cannot run because it holds NUL.
    bool Prepare(const QString &statement, QString &rewritten);
    void Fail(const QString &operation, const DriverError &error, const QString &statement);

    CDebugLog &m_monitorLog;
    std::unique_ptr<COdbcSession> m_session;
    QRecursiveMutex m_lock; // serialises Close and Execute
    bool m_connected = false;
    bool m_inTransaction = false;
};

} // namespace halvik
