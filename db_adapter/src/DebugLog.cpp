#include "db_adapter/src/DebugLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace halvik {

namespace {

QString LogPath(const char *name)
{
    return QDir::current().filePath(QLatin1String(name));
}

void AppendBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(bytes);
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
    AppendBytes(path, (stamp + text).toUtf8());
}

void CDebugLog::Rotate()
{
    const QString path = LogPath("SqlDebug.SQL");
    QMutexLocker locker(&m_lock);
    if (QFileInfo(path).size() < RotationSize)
        return;
    const QString old = LogPath("SqlDebugOld.SQL");
    QFile::remove(old);
    if (QFile::copy(path, old))
        QFile(path).resize(0);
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

} // namespace

CKelLog &CKelLog::GetInstance()
{
    static CKelLog *instance = new CKelLog(ProgramFolder()); // lives until the process ends
    return *instance;
}

CKelLog::CKelLog(const QString &folder) : m_path(QDir(folder).filePath(QStringLiteral("DBOPLog.log")))
{ }

void CKelLog::Write(const QString &operation, const QString &driverMessage, const QString &statement)
{
    const QString line = QStringLiteral("%1 %2 Error=%3 %4\n")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                  operation, OneLine(driverMessage).trimmed(), OneLine(statement));
    QMutexLocker locker(&m_lock);
    AppendBytes(m_path, line.toUtf8());
}

} // namespace halvik
