#pragma once

#include "db_adapter/src/OdbcBackend.h"

namespace halvik {

// The Oracle kind: one connection through the ODBC driver named by the OracleDriver setting.
// Tables live in the schema "SA": the statement forms name it, and every statement is rewritten
// before it runs so that the table after FROM carries it and Access-style date conditions become
// Oracle text comparisons. A new row's ID is the table's largest ID plus one, and the dates of an
// insert become to_date calls. Failures are not logged; one that leaves the connection dead marks
// it closed and calls the close callback.
class COracle final : public COdbcBackend
{
public:
    explicit COracle(CDebugLog &monitorLog);

    // The data source is first "/" second (an Oracle "host:port/service" text, say).
    int Open(const QString &first, const QString &second, const QString &user, const QString &password) override;
    int BackupDB(const QString &path) override;
    int ResumeDB(const QString &argument) override;

    bool BuildSelect(QString &out, const QString &table, const QString &columns, const QString &where,
                     const QString &orderBy) override;
    // Asks the database for the next ID, so it fails when that cannot be read.
    bool BuildInsert(QString &out, const QString &table, const QString &assignments) override;
    bool BuildUpdate(QString &out, const QString &table, const QString &assignments, const QString &where) override;
    bool BuildDelete(QString &out, const QString &table, const QString &where) override;

    // The statement with the schema put before the table after its first FROM, and BETWEEN
    // conditions over CDATE( ) wrappers turned into comparisons of to_char texts; other wrappers
    // are stripped.
    static QString RewriteSelect(const QString &statement);
    // The column and value lists of an insert, with each CDATE( ) value made a to_date call.
    static void TranslateValues(const QString &assignments, QString &columns, QString &values);
    // The insert statement for a row whose ID is id.
    static bool BuildInsertWithId(QString &out, const QString &table, const QString &assignments, int id);
    // The largest ID of the table plus one (1 for an empty table); 0 when it cannot be read.
    int NextId(const QString &table);

    static QString ConnectText(const QString &driver, const QString &dataSource, const QString &user,
                               const QString &password);
    // The restore's connection: the password, and the stored host as the user.
    static QString MaintenanceConnectText(const QString &driver, const QString &host, const QString &dataSource,
                                          const QString &password);

protected:
    QString Rewrite(const QString &statement) const override { return RewriteSelect(statement); }
    void OnError(bool connectionLost, const QString &operation, const DriverError &error,
                 const QString &statement) override;

private:
    QString m_database, m_host;
};

} // namespace halvik
