#pragma once

#include "db_adapter/include/Halvik.h"
#include "db_adapter/src/Recordset.h"

#include <QString>
#include <memory>

namespace halvik {

class CDebugLog;

// What a connection kind offers to CAdoDB. Select and Execute return 0 while the connection is
// not open. The builders write a statement of the kind and return false when none can be formed
// (the Oracle insert asks the database for the new row's ID).
class CDbBackend
{
public:
    virtual ~CDbBackend() = default;

    virtual int Open(const QString &first, const QString &second, const QString &user, const QString &password) = 0;
    virtual int Close() = 0;
    virtual bool IsConnected() const = 0;
    virtual int Select(const QString &statement, CRecordset &recordset) = 0;
    // The rows of a select handed to the reader one at a time; by default read into a recordset
    // first.
    virtual int SelectEach(const QString &statement, IHalvikRowReader &reader);
    virtual int Execute(const QString &statement) = 0;
    // Writes the values to the rows of table that where addresses, keeping the change only when
    // exactly one row matched.
    virtual int UpdateRow(const QString &table, const QString &where, const QList<PendingValue> &values) = 0;
    // A transaction on the connection: what runs between BeginTrans and CommitTrans is kept as one,
    // or not at all after RollbackTrans. One at a time: BeginTrans gives 0 while one is open,
    // CommitTrans and RollbackTrans give 0 when none is. A transaction whose commit failed is still
    // open and is ended with RollbackTrans.
    virtual int BeginTrans() = 0;
    virtual int CommitTrans() = 0;
    virtual int RollbackTrans() = 0;
    // Whether the latest operation other than a rollback failed because another connection held
    // the database locked.
    virtual bool IsBusy() const { return false; }
    virtual int CompressDB() = 0;
    virtual int BackupDB(const QString &path) = 0;
    virtual int ResumeDB(const QString &path) = 0;

    virtual bool BuildSelect(QString &out, const QString &table, const QString &columns, const QString &where,
                             const QString &orderBy) = 0;
    virtual bool BuildInsert(QString &out, const QString &table, const QString &assignments) = 0;
    virtual bool BuildUpdate(QString &out, const QString &table, const QString &assignments, const QString &where) = 0;
    virtual bool BuildDelete(QString &out, const QString &table, const QString &where) = 0;
};

// The backend of a kind, writing its statements to the monitor log of that kind; none for kind 3
// and kinds outside 0 to 3, on which every operation fails.
std::unique_ptr<CDbBackend> CreateBackend(DbKind kind, CDebugLog &monitorLog);

} // namespace halvik
