/*
 * Builds an ODBC connect text pair by pair, in the order of the chained calls, and reads the
 * driver names from the user's settings. A value that breaks the rules clears m_valid, which
 * nothing sets again. Text() is then empty, and COdbcBackend::OpenConnection refuses an empty
 * text.
 */
#include "db_adapter/src/OdbcConnectText.h"

#include <QSettings>

namespace halvik {

namespace {

bool HoldsSeparator(const QString &value)
{
    return value.contains(u';') || value.contains(u'{') || value.contains(u'}');
}

QString DriverSetting(const QString &key, const QString &fallback)
{
    const QSettings settings(QStringLiteral("Zembu"), QStringLiteral("scale"));
    return settings.value(QStringLiteral("Halvik/") + key, fallback).toString();
}

} // namespace

COdbcConnectText &COdbcConnectText::Driver(const QString &name)
{
    // Driver managers look the name up unescaped: it holds no brace or separator at all.
    if (HoldsSeparator(name) || name.isEmpty())
        m_valid = false;
    Append("DRIVER", name, true);
    return *this;
}

COdbcConnectText &COdbcConnectText::Pair(const char *key, const QString &value)
{
    if (HoldsSeparator(value))
        m_valid = false;
    Append(key, value, false);
    return *this;
}

COdbcConnectText &COdbcConnectText::Secret(const char *key, const QString &value)
{
    Append(key, value, true);
    return *this;
}

// The NUL check covers braced values too, since braces do not stop a driver from ending the text
// there. A braced value has its closing braces doubled before the outer pair is added: the
// password "a}b" under the key PWD gives "PWD={a}}b};".
void COdbcConnectText::Append(const char *key, const QString &value, bool braced)
{
    if (value.contains(QChar(u'\0')))
        m_valid = false;
    if (!m_valid)
        return;
    QString written = value;
    if (braced) {
        written.replace(u'}', QStringLiteral("}}"));
        written = u'{' + written + u'}';
    }
    m_text += QLatin1String(key) + u'=' + written + u';';
}

QString SqlServerDriverName()
{
    return DriverSetting(QStringLiteral("SqlServerDriver"), QStringLiteral("FreeTDS"));
}

QString OracleDriverName()
{
    return DriverSetting(QStringLiteral("OracleDriver"), QStringLiteral("Oracle"));
}

} // namespace halvik
