#pragma once

#include <QString>

class QSqlDatabase;

namespace halvik {

// One connection through Qt Sql's ODBC driver, closed and removed when the object goes.
class COdbcSession
{
public:
    COdbcSession();
    ~COdbcSession();
    COdbcSession(const COdbcSession &) = delete;
    COdbcSession &operator=(const COdbcSession &) = delete;

    // Connects with the connect text, giving up after the login timeout; true when open.
    bool Open(const QString &connectText);
    QSqlDatabase Database() const;
    // Whether the driver finds the connection dead (the server gone, the link broken).
    bool IsDead() const;

    static constexpr int LoginTimeoutSeconds = 15;

private:
    QString m_name;
};

} // namespace halvik
