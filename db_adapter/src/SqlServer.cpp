/*
 * Connects to a server database and adapts the general statement builders and the backup functions
 * to it. Open composes the connect text and, on success, keeps the database and server names.
 * BackupDB and ResumeDB rely on those names, so Open must have succeeded before either is called.
 * A backup runs over the open connection, while a restore builds a second connect text and leaves
 * the work to RestoreDatabase.
 */
#include "db_adapter/src/SqlServer.h"

#include "db_adapter/src/DebugLog.h"
#include "db_adapter/src/OdbcConnectText.h"
#include "db_adapter/src/ServerBackup.h"
#include "db_adapter/src/SqlStatements.h"
#include "db_adapter/src/SqlText.h"

namespace halvik {

namespace {

// The server part of a connect text: a "host,port" data source names its port after the comma.
COdbcConnectText &AddServer(COdbcConnectText &text, const QString &server)
{
    const qsizetype comma = server.lastIndexOf(u',');
    bool isPort = false;
    // "db1,1500" becomes server db1 and port 1500. Text after the comma that is not a number from
    // 0 to 65535, as in "db1,abc", leaves the whole text as the server, and so does a comma at the
    // very start.
    if (comma > 0)
        server.mid(comma + 1).toUShort(&isPort);
    if (!isPort)
        return text.Pair("SERVER", server);
    return text.Pair("SERVER", server.left(comma)).Pair("PORT", server.mid(comma + 1));
}

} // namespace

CSQL::CSQL(CDebugLog &monitorLog) : COdbcBackend(monitorLog)
{ }

QString CSQL::ConnectText(const QString &driver, const QString &server, const QString &database, const QString &user,
                          const QString &password)
{
    COdbcConnectText text;
    text.Driver(driver);
    AddServer(text, server).Pair("DATABASE", database).Pair("UID", user).Secret("PWD", password);
    return text.Text();
}

QString CSQL::MaintenanceConnectText(const QString &driver, const QString &server, const QString &password)
{
    COdbcConnectText text;
    text.Driver(driver);
    AddServer(text, server)
        .Pair("DATABASE", QStringLiteral("master"))
        .Pair("UID", QStringLiteral("sa"))
        .Secret("PWD", password);
    return text.Text();
}

int CSQL::Open(const QString &server, const QString &database, const QString &user, const QString &password)
{
    const QString connectText = ConnectText(SqlServerDriverName(), server, database, user, password);
    // The connect text is held to the same limit as a statement, 4095 UTF-16 units. A failure
    // returns before the names below are stored, so those of an earlier Open remain.
    if (!FitsStatement(connectText) || !OpenConnection(connectText))
        return 0;
    m_database = database;
    m_server = server;
    return 1;
}

QString CSQL::StripCDate(const QString &statement)
{
    // cdate('2024-01-05') becomes '2024-01-05'. Rewrite calls this for the statements that are
    // about to run.
    return StripCDateWrappers(statement);
}

void CSQL::OnError(bool connectionLost, const QString &operation, const DriverError &error, const QString &statement)
{
    // The error is logged before the connection is marked closed, so the entry is written ahead of
    // anything the closing sets off.
    CKelLog::GetInstance().Write(operation, error, statement);
    if (connectionLost)
        MarkClosed();
}

int CSQL::BackupDB(const QString &path)
{
    return Execute(BackupStatement(m_database, path));
}

int CSQL::ResumeDB(const QString &argument)
{
    QString file, password;
    SplitRestoreArgument(argument, file, password);
    // Without a "?" in the argument, or before a successful Open, the file or database name is
    // empty and RestoreDatabase returns 0 without connecting.
    return RestoreDatabase(MaintenanceConnectText(SqlServerDriverName(), m_server, password), m_database, file);
}

bool CSQL::BuildSelect(QString &out, const QString &table, const QString &, const QString &where,
                       const QString &orderBy)
{
    // The column list is not used: every column is selected.
    return BuildAccessSelect(out, table, QStringLiteral("*"), where, orderBy);
}

bool CSQL::BuildInsert(QString &out, const QString &table, const QString &assignments)
{
    // The namespace must be written out: a plain BuildInsert would find this method, which takes
    // the same arguments, and call itself without end. BuildUpdate below needs it for the same
    // reason.
    return halvik::BuildInsert(out, table, assignments);
}

bool CSQL::BuildUpdate(QString &out, const QString &table, const QString &assignments, const QString &where)
{
    return halvik::BuildUpdate(out, table, assignments, where);
}

bool CSQL::BuildDelete(QString &out, const QString &table, const QString &where)
{
    return BuildServerDelete(out, table, where);
}

} // namespace halvik
