#include "db_adapter/src/DebugLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvik {

namespace {

QString LogPath(const char *name)
{
    return QDir::current().filePath(QLatin1String(name));
}

// Appends to a file that only its owner may read or write, created so.
void AppendPrivately(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // A log left open to others (by an earlier version, or made by hand) is closed to them as well.
    ::fchmod(fd, 0600);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    ::close(fd);
}

} // namespace

CDebugLog::CDebugLog()
{
    // Written only when the log is on, which a new log never is.
    Write(DatedLine(">>>>>> start @%04d-%02d-%02d <<<<<<\n"));
}

CDebugLog::~CDebugLog()
{
    Write(DatedLine(">>>>>> exit @%04d-%02d-%02d <<<<<<\n\n"));
}

QString CDebugLog::DatedLine(const char *format)
{
    const QDate today = QDate::currentDate();
    return QString::asprintf(format, today.year(), today.month(), today.day());
}

void CDebugLog::SetEnabled(bool on)
{
    QMutexLocker locker(&m_lock);
    m_enabled = on;
}

bool CDebugLog::IsEnabled() const
{
    return m_enabled;
}

void CDebugLog::Write(const QString &text)
{
    if (!m_enabled)
        return;
    Rotate();
    const QTime now = QTime::currentTime();
    const QString stamp = QString::asprintf("@%02d:%02d:%02d", now.hour(), now.minute(), now.second());
    const QString path = LogPath("SqlDebug.SQL");
    QMutexLocker locker(&m_lock);
    AppendPrivately(path, (stamp + text).toUtf8());
}

void CDebugLog::Rotate()
{
    const QString path = LogPath("SqlDebug.SQL");
    QMutexLocker locker(&m_lock);
    if (QFileInfo(path).size() < RotationSize)
        return;
    const QString old = LogPath("SqlDebugOld.SQL");
    QFile::remove(old);
    if (QFile::copy(path, old)) {
        QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile(path).resize(0);
    }
}

namespace {

QString ProgramFolder()
{
    // The folder of the running program, not of this library.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QFileInfo(self.canonicalFilePath()).absolutePath();
}

QString OneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// A quoted text: a string literal ('...' with '' inside) or a quoted name or token ("...").
const QRegularExpression &QuotedText()
{
    static const QRegularExpression quoted(QStringLiteral("'(?:[^']|'')*'?|\"[^\"]*\"?"));
    return quoted;
}

// A driver's text on one line with every value in it masked: quoted texts, and a parenthesised
// list after "=" or "is" (a key's values, as in "Key (a, b)=(1, x)" or "The duplicate key value
// is (1, x).") to the end, as such a list may hold any character.
QString MaskedMessage(const QString &text)
{
    static const QRegularExpression valueList(QStringLiteral("(=|\\bis)(\\s*)\\(.*$"));
    QString masked = OneLine(text).trimmed();
    masked.replace(QuotedText(), QStringLiteral("?"));
    masked.replace(valueList, QStringLiteral("\\1\\2(?)"));
    return masked;
}

// A statement's kind and the table it works on, such as "INSERT table_patient": its first word
// and the name after FROM, INTO, UPDATE or TABLE, looked for once every quoted text is taken out.
QString StatementSummary(QString statement)
{
    static const QRegularExpression kind(QStringLiteral("^\\s*([A-Za-z]+)"));
    static const QRegularExpression table(QStringLiteral("\\b(?:FROM|INTO|UPDATE|TABLE)\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    statement.replace(QuotedText(), QString());
    QStringList parts;
    if (const QRegularExpressionMatch match = kind.match(statement); match.hasMatch())
        parts.append(match.captured(1).toUpper());
    if (const QRegularExpressionMatch match = table.match(statement); match.hasMatch())
        parts.append(match.captured(1));
    return parts.join(u' ');
}

} // namespace

CKelLog &CKelLog::GetInstance()
{
    static CKelLog *instance = new CKelLog(ProgramFolder()); // lives until the process ends
    return *instance;
}

CKelLog::CKelLog(const QString &folder)
    : m_path(QDir(folder).filePath(QStringLiteral("DBOPLog.log"))),
      m_oldPath(QDir(folder).filePath(QStringLiteral("DBOPLogOld.log")))
{ }

void CKelLog::Write(const QString &operation, const DriverError &error, const QString &statement)
{
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u' ' + operation;
    if (const QString summary = StatementSummary(OneLine(statement)); !summary.isEmpty())
        line += u' ' + summary;
    if (!error.sqlState.isEmpty())
        line += QStringLiteral(" SQLSTATE=") + error.sqlState;
    if (!error.nativeCode.isEmpty())
        line += QStringLiteral(" native=") + error.nativeCode;
    line += QStringLiteral(" Error=") + MaskedMessage(error.message) + u'\n';
    QMutexLocker locker(&m_lock);
    if (QFileInfo(m_path).size() >= CDebugLog::RotationSize) {
        QFile::remove(m_oldPath);
        QFile::rename(m_path, m_oldPath);
    }
    AppendPrivately(m_path, line.toUtf8());
}

} // namespace halvik
