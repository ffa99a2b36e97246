#pragma once

#include "db_adapter/src/DbBackend.h"

#include <QString>
#include <memory>

namespace halvik {

// One entry of the connection table: a connection of one kind, with the texts it was opened with,
// handing each operation to the backend of its kind.
class CAdoDB
{
public:
    CAdoDB(DbKind kind, std::unique_ptr<CDbBackend> backend);
    virtual ~CAdoDB();

    DbKind Kind() const { return m_kind; }
    bool IsSameConnection(DbKind kind, const QString &first, const QString &second, const QString &user,
                          const QString &password) const;

    int ConnectDB(const QString &first, const QString &second, const QString &user, const QString &password);
    int DisconnectDB();
    int ConnectedState(int *connected) const;
    int Select(const QString &table, const QString &columns, const QString &where, const QString &orderBy,
               CRecordset &recordset);
    int Select_Ex(const QString &statement, CRecordset &recordset);
    int SelectEach(const QString &table, const QString &columns, const QString &where, const QString &orderBy,
                   IHalvikRowReader &reader);
    int Execute_Ex(const QString &statement);
    int IntoRec(const QString &table, const QString &assignments);
    int UpdateRec(const QString &table, const QString &assignments, const QString &where);
    int DeleteRec(const QString &table, const QString &where);
    int CreateTable(const QString &table, const QString &definitions);
    int AlterTable(qint16 op, const QString &table, const QString &definition);
    int DeleteTable(const QString &table);
    int CompressDB();
    int BackupDB(const QString &path);
    int ResumeDB(const QString &path);
    int UpdateRow(const QString &table, const QString &where, const QList<PendingValue> &values);
    int BeginTrans();
    int CommitTrans();
    int RollbackTrans();
    int BusyState(int *busy) const;

private:
    // The backend when the kind has one, else null: the operation then fails.
    CDbBackend *Backend() const { return m_backend.get(); }
    int ExecuteBuilt(bool built, const QString &statement);
    // The backend's select statement over a table; false when the table is empty or there is no
    // statement of the kind.
    bool BuildSelect(QString &statement, const QString &table, const QString &columns, const QString &where,
                     const QString &orderBy) const;

    std::unique_ptr<CDbBackend> m_backend;
    DbKind m_kind;
    QString m_first, m_second, m_user, m_password;
    int m_connected = 0;
};

} // namespace halvik
