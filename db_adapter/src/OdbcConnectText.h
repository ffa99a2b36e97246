#pragma once

#include <QString>

namespace halvik {

// An ODBC connect text of "KEY=value;" pairs, built so that no value can add a pair or change
// another. Drivers differ in how they read values: every driver reads a braced password (with
// "}" doubled inside), while some read other values only unbraced. So the driver name and the
// password go in braces, and any other value goes in as it stands and must hold no ";", "{" or
// "}". A value holding NUL, or another value that breaks the rule, spoils the whole text.
class COdbcConnectText
{
public:
    COdbcConnectText &Driver(const QString &name);
    COdbcConnectText &Pair(const char *key, const QString &value);
    COdbcConnectText &Secret(const char *key, const QString &value);

    // The text; empty when a value could not be written safely.
    QString Text() const { return m_valid ? m_text : QString(); }

private:
    void Append(const char *key, const QString &value, bool braced);

    QString m_text;
    bool m_valid = true;
};

// The ODBC driver names of the server kinds, from the "Halvik" group of the program's user
// settings ("SqlServerDriver", by default "FreeTDS"; "OracleDriver", by default "Oracle"): the
// name of a driver as it is registered with the ODBC driver manager.
QString SqlServerDriverName();
QString OracleDriverName();

} // namespace halvik
