#pragma once

#include <QString>

// Backing up and restoring a server database with the server's own statements. Every name and
// path goes into them as a quoted identifier or a string literal, so no text can change them.
namespace halvik {

// BACKUP DATABASE of the database to the disk file at path, with the options FORMAT and NAME.
QString BackupStatement(const QString &database, const QString &path);

// The restore's argument: the backup file before its first "?", the administrator's password
// after it; without "?" the file is empty and the whole argument is the password.
void SplitRestoreArgument(const QString &argument, QString &file, QString &password);

// The statements of a restore, in the order they run over the maintenance connection.
QString DatabaseListedQuery(const QString &database);
QString VerifyBackupStatement(const QString &file);
QString SessionsQuery(const QString &database);
QString KillStatement(qint16 session);
QString RestoreStatement(const QString &database, const QString &file);

// Restores the database from the backup file over a connection of its own (the maintenance
// connect text: the server's "master" database as its administrator): checks that the server
// lists the database and that the backup file is a readable backup, ends every session on the
// database, and restores it. 1 on success; 0 when anything fails, and then nothing is ended or
// restored unless a later step failed. The caller's own connection is not touched.
int RestoreDatabase(const QString &maintenanceConnectText, const QString &database, const QString &file);

} // namespace halvik
