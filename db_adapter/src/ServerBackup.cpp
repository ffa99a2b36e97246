/*
 * Composes the server's backup and restore statements and runs a restore from start to end.
 * RestoreDatabase opens its own session and uses one query for the steps in turn: look up the
 * database, verify the file, list the sessions, end them, restore. The checks that can fail
 * without harm come first, so a wrong name or an unreadable file leaves the users connected.
 */
#include "db_adapter/src/ServerBackup.h"

#include "db_adapter/src/OdbcSession.h"
#include "db_adapter/src/SqlText.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace halvik {

namespace {

// A Unicode string literal of the server.
QString Literal(const QString &text)
{
    return u'N' + StringLiteral(text);
}

// A database name as a bracketed identifier, its closing brackets doubled.
QString DatabaseName(const QString &name)
{
    QString doubled = name;
    // The name a]b becomes [a]]b], so a bracket in the name does not end the identifier.
    doubled.replace(u']', QStringLiteral("]]"));
    return u'[' + doubled + u']';
}

bool Run(QSqlQuery &query, const QString &statement)
{
    return !statement.contains(QChar(u'\0')) && query.exec(statement);
}

} // namespace

QString BackupStatement(const QString &database, const QString &path)
{
    // FORMAT starts a new media set, so earlier backups in the file at path are overwritten. The
    // path is resolved on the server's machine, not on the client's.
    return QStringLiteral("BACKUP DATABASE %1 TO DISK = %2 WITH FORMAT, NAME = %3")
        .arg(DatabaseName(database), Literal(path), Literal(QStringLiteral("Full Backup of ") + database));
}

void SplitRestoreArgument(const QString &argument, QString &file, QString &password)
{
    // "D:\a.bak?p?q" gives the file D:\a.bak and the password p?q: a password may hold "?", a file
    // name may not. Without the mark, mid(0) returns the whole argument.
    const qsizetype mark = argument.indexOf(u'?');
    file = mark < 0 ? QString() : argument.left(mark);
    password = argument.mid(mark + 1);
}

QString DatabaseListedQuery(const QString &database)
{
    return QStringLiteral("SELECT 1 FROM sysdatabases WHERE name = %1").arg(Literal(database));
}

QString VerifyBackupStatement(const QString &file)
{
    return QStringLiteral("RESTORE VERIFYONLY FROM DISK = %1").arg(Literal(file));
}

QString SessionsQuery(const QString &database)
{
    return QStringLiteral("SELECT spid FROM sysprocesses WHERE dbid = db_id(%1)").arg(Literal(database));
}

QString KillStatement(qint16 session)
{
    return QString::asprintf("kill %d", int(session));
}

QString RestoreStatement(const QString &database, const QString &file)
{
    return QStringLiteral("RESTORE DATABASE %1 FROM DISK = %2").arg(DatabaseName(database), Literal(file));
}

int RestoreDatabase(const QString &maintenanceConnectText, const QString &database, const QString &file)
{
    // Nothing can be restored from no file: fail before any session is ended.
    if (file.isEmpty() || database.isEmpty() || maintenanceConnectText.isEmpty())
        return 0;
    COdbcSession session;
    if (!session.Open(maintenanceConnectText))
        return 0;
    // Declared after the session, the query is destroyed before it and so does not outlive its
    // connection.
    QSqlQuery query(session.Database());
    query.setForwardOnly(true);
    // A statement that runs but returns no row means that the server does not list the database.
    if (!Run(query, DatabaseListedQuery(database)) || !query.next())
        return 0;
    // A file that is no readable backup fails here, while the database is still as it was.
    if (!Run(query, VerifyBackupStatement(file)) || !Run(query, SessionsQuery(database)))
        return 0;
    // The session numbers are collected first because the kills reuse this query, and running a
    // new statement discards its result.
    QList<qint16> sessions;
    while (query.next())
        sessions.append(qint16(query.value(0).toInt()));
    for (qint16 spid : sessions) {
        if (!Run(query, KillStatement(spid)))
            return 0;
    }
    // A restore needs the database to itself; sessions still using it would make this statement
    // fail.
    return Run(query, RestoreStatement(database, file)) ? 1 : 0;
}

} // namespace halvik
