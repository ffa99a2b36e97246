#include "db_adapter/src/DriverError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QStringList>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <iterator>

namespace halvik {

namespace {

QString FirstLine(const QString &text)
{
    return text.section(u'\n', 0, 0).trimmed();
}

DriverError QtError(const QSqlError &error)
{
    return {QString(), error.nativeErrorCode(), FirstLine(error.text())};
}

// The ODBC handle in what a driver or a result gives as its handle; null for another driver.
SQLHANDLE OdbcHandle(const QVariant &handle)
{
    if (!handle.isValid() || qstrcmp(handle.typeName(), "void*") != 0)
        return nullptr;
    return *static_cast<const SQLHANDLE *>(handle.constData());
}

QString FromSqlText(const SQLWCHAR *text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), length);
}

// Reads the handle's diagnostic records into error; false when it holds none.
bool ReadDiagnostics(SQLSMALLINT type, SQLHANDLE handle, DriverError &error)
{
    if (!handle)
        return false;
    QStringList messages;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        // A message longer than this is cut; its first line is all that is kept.
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN result =
            SQLGetDiagRecW(type, handle, record, state, &native, message, SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(result))
            break;
        if (record == 1) {
            error.sqlState = FromSqlText(state, SQL_SQLSTATE_SIZE);
            error.nativeCode = QString::number(native);
        }
        // The length is the whole message's, also when it was cut.
        const qsizetype kept = std::clamp<qsizetype>(length, 0, qsizetype(std::size(message)) - 1);
        messages.append(FirstLine(FromSqlText(message, kept)));
    }
    error.message = messages.join(QStringLiteral("; "));
    return !messages.isEmpty();
}

} // namespace

DriverError QueryError(const QSqlQuery &query)
{
    DriverError error;
    const QSqlResult *result = query.result();
    if (result && ReadDiagnostics(SQL_HANDLE_STMT, OdbcHandle(result->handle()), error))
        return error;
    return QtError(query.lastError());
}

DriverError DatabaseError(const QSqlDatabase &database)
{
    DriverError error;
    if (database.driver() && ReadDiagnostics(SQL_HANDLE_DBC, OdbcHandle(database.driver()->handle()), error))
        return error;
    return QtError(database.lastError());
}

} // namespace halvik
