/*
 * Writes an ODBC configuration into a folder, points the process's environment at it and then
 * stores the driver's name in the user settings; the environment comes first, because QSettings
 * finds its file through XDG_CONFIG_HOME.
 */
#include "db_adapter/tests/PostgresOdbc.h"

#include <QDir>
#include <QFile>
#include <QSettings>

const QString kPostgresTestDriver = QStringLiteral("Halvik Test PostgreSQL");

namespace {

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

bool UsePostgresOdbcDriver(const QString &folder)
{
    const QDir odbc(QDir(folder).filePath(QStringLiteral("odbc")));
    // mkpath(".") creates the folder odbc itself, with any missing parents; a step that fails here
    // leaves the environment untouched.
    if (!odbc.mkpath(QStringLiteral("."))
        || !WriteFile(odbc.filePath(QStringLiteral("odbcinst.ini")),
                      "[" + kPostgresTestDriver.toUtf8() + "]\nDriver=psqlodbcw.so\nDebug=0\nCommLog=0\n")
        || !WriteFile(odbc.filePath(QStringLiteral("odbc.ini")), QByteArray()))
        return false;
    qputenv("ODBCSYSINI", QFile::encodeName(odbc.path()));
    qputenv("ODBCINI", QFile::encodeName(odbc.filePath(QStringLiteral("odbc.ini"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(folder).filePath(QStringLiteral("config"))));
    QSettings settings(QStringLiteral("Zembu"), QStringLiteral("scale"));
    settings.setValue(QStringLiteral("Halvik/SqlServerDriver"), kPostgresTestDriver);
    settings.setValue(QStringLiteral("Halvik/OracleDriver"), kPostgresTestDriver);
    // sync writes the values out now, so that status can tell a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
