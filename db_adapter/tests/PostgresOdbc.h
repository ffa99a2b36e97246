#pragma once

#include <QString>

// The name under which UsePostgresOdbcDriver registers the PostgreSQL ODBC driver.
extern const QString kPostgresTestDriver;

// Makes the process's ODBC configuration one of its own, kept in folder/odbc: the PostgreSQL ODBC
// driver registered without its communication log. Names it in the user settings, kept in
// folder/config, as the driver of the SQL Server and the Oracle kind, so that both reach a
// PostgresCluster. Call before the process reads any settings; false when a file cannot be written.
bool UsePostgresOdbcDriver(const QString &folder);
