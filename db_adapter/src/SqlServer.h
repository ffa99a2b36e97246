#pragma once

#include "db_adapter/src/OdbcBackend.h"

namespace halvik {

// The SQL Server kind: one connection to a database on a server through the ODBC driver named by
// the SqlServerDriver setting. Every statement loses its CDATE( ) wrappers before it runs, so the
// dates that Access callers write as cdate('...') arrive as quoted texts. A statement failure goes
// to the error log; one that leaves the connection dead marks it closed and calls the close
// callback.
class CSQL final : public COdbcBackend
{
public:
    explicit CSQL(CDebugLog &monitorLog);

    // first: the server, as "host", "host\instance" or "host,port"; second: the database.
    int Open(const QString &server, const QString &database, const QString &user, const QString &password) override;
    int BackupDB(const QString &path) override;
    // argument: the backup file, "?", and the password of the server's administrator login.
    int ResumeDB(const QString &argument) override;

    bool BuildSelect(QString &out, const QString &table, const QString &columns, const QString &where,
                     const QString &orderBy) override;
    bool BuildInsert(QString &out, const QString &table, const QString &assignments) override;
    bool BuildUpdate(QString &out, const QString &table, const QString &assignments, const QString &where) override;
    bool BuildDelete(QString &out, const QString &table, const QString &where) override;

    // The statement with every CDATE( ) wrapper outside literals removed, its content kept.
    static QString StripCDate(const QString &statement);
    // The connect texts of a connection and of the restore's connection to "master" as the
    // administrator login; empty when a value cannot be written safely.
    static QString ConnectText(const QString &driver, const QString &server, const QString &database,
                               const QString &user, const QString &password);
    static QString MaintenanceConnectText(const QString &driver, const QString &server, const QString &password);

protected:
    QString Rewrite(const QString &statement) const override { return StripCDate(statement); }
    void OnError(bool connectionLost, const QString &operation, const DriverError &error,
                 const QString &statement) override;

private:
    QString m_database, m_server;
};

} // namespace halvik
