/*
 * Keeps one Qt connection under a name of its own and looks it up by that name at each use,
 * holding no QSqlDatabase itself. Open must run before Database or IsDead can find anything.
 */
#include "db_adapter/src/OdbcSession.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <atomic>
#include <sql.h>
#include <sqlext.h>

namespace halvik {

namespace {

QString NextSessionName()
{
    // Atomic, so sessions made on different threads get different names; addDatabase with a name
    // already in use would replace that connection.
    static std::atomic<int> next{0};
    return QStringLiteral("Halvik-Odbc-%1").arg(next++);
}

} // namespace

COdbcSession::COdbcSession() : m_name(NextSessionName())
{ }

COdbcSession::~COdbcSession()
{
    // A session never opened has no entry to remove. The copy used for closing is gone by the next
    // line, as removeDatabase needs.
    if (QSqlDatabase::contains(m_name)) {
        Database().close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

bool COdbcSession::Open(const QString &connectText)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    database.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(LoginTimeoutSeconds));
    // User and password travel in the connect text, so the driver adds nothing of its own.
    database.setDatabaseName(connectText);
    return database.open();
}

QSqlDatabase COdbcSession::Database() const
{
    // The false keeps Qt from opening a closed connection merely because it was looked up.
    return QSqlDatabase::database(m_name, false);
}

bool COdbcSession::IsDead() const
{
    const QSqlDatabase database = Database();
    if (!database.isOpen() || !database.driver())
        return true;
    const QVariant handle = database.driver()->handle();
    // The handle is read as a raw pointer, so its type is checked first. A handle of another type,
    // or a driver that cannot answer, counts as not dead.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "void*") != 0)
        return false;
    SQLHANDLE connection = *static_cast<const SQLHANDLE *>(handle.constData());
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN result = SQLGetConnectAttr(connection, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    return SQL_SUCCEEDED(result) && dead == SQL_CD_TRUE;
}

} // namespace halvik
