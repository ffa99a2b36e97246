#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace halvik {

// What the driver said of a failed operation: the SQLSTATE and the driver's native error code
// (each empty where the driver gives none) and its message.
struct DriverError
{
    QString sqlState;
    QString nativeCode;
    QString message;
};

// The error of the statement a query ran, and of a connection (its transactions). Through ODBC
// they are the diagnostic records of the statement's or the connection's handle: the SQLSTATE and
// native code of the first record, and the first line of each record's message, since the lines
// after it (a detail naming a key's values, the statement's text) show data. Otherwise, and where
// the handle holds no record, they are Qt's error, its message cut to its first line as well.
DriverError QueryError(const QSqlQuery &query);
DriverError DatabaseError(const QSqlDatabase &database);

} // namespace halvik
