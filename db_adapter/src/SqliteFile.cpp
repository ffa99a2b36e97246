/*
 * Does maintenance on SQLite database files over a separate connection, and supplies the cdate SQL
 * function for connections opened elsewhere. Open must succeed before the other methods do
 * anything; until then they return false. A file copy opens the source read-only, vacuums it into
 * a temporary file, flushes that to disk and renames it over the target, so the target is not
 * touched until the copy is complete. A restore works on two open connections through SQLite's
 * backup interface.
 */
#include "db_adapter/src/SqliteFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace halvik {

namespace {

// How long SQLite keeps retrying a locked database before a call gives up with a busy error.
constexpr int BusyTimeoutMs = 5000;

void CDateFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // The type is tested before the value is read as text, since reading would convert a number;
    // numbers, blobs and NULL are all refused.
    if (argc != 1 || sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_error(context, "cdate: the argument must be a date text", -1);
        return;
    }
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray text(bytes, sqlite3_value_bytes(argv[0]));
    // Exactly "YYYY-MM-DD HH:MM:SS" naming a real calendar date and time of day; a text with NUL
    // in it, or any other form, is refused. No time zone is involved.
    const QString value = QString::fromUtf8(text);
    const QDate date = QDate::fromString(value.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(value.mid(11), QStringLiteral("HH:mm:ss"));
    // The sizes are checked before at(10), which needs an eleventh character. Formatting the
    // parsed parts again and comparing catches anything the parser took loosely; 2023-02-30
    // 10:00:00 already fails because the date is invalid.
    const bool wellFormed = text.size() == 19 && value.size() == 19 && !text.contains('\0') && value.at(10) == u' '
        && date.isValid() && time.isValid()
        && date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("HH:mm:ss")) == value;
    if (!wellFormed) {
        sqlite3_result_error(context, "cdate: malformed date text", -1);
        return;
    }
    // SQLITE_TRANSIENT makes SQLite take its own copy, as text is gone when this function returns.
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QByteArray NativePath(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

bool HasSqliteHeader(const QString &path)
{
    static const char header[] = "SQLite format 3"; // 15 characters and the NUL: 16 bytes
    QFile file(path);
    // Testing for a regular file first keeps open from being tried on a directory or a pipe, where
    // it could block. A file shorter than 16 bytes fails the comparison below.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray(header, 16);
}

bool RegisterCDate(sqlite3 *db)
{
    // The deterministic flag is a promise that equal arguments give equal results, so the function
    // must not come to depend on the clock or the time zone.
    return sqlite3_create_function(db, "cdate", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CDateFunction, nullptr,
                                   nullptr)
        == SQLITE_OK;
}

CSqliteFile::~CSqliteFile()
{
    sqlite3_close_v2(m_db);
}

bool CSqliteFile::Open(const QString &path, Mode mode)
{
    // An object holds one connection for its lifetime, so a second Open is refused. A NUL would
    // cut the path short in the C call, and an empty file fails the header test although SQLite
    // itself would accept it.
    if (m_db || path.contains(QChar(u'\0')) || !HasSqliteHeader(path))
        return false;
    const int flags = mode == ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(NativePath(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed.
        // Resetting m_db lets Open be tried again.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    return true;
}

bool CSqliteFile::IsSound()
{
    sqlite3_stmt *statement = nullptr;
    if (!m_db || sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // A database without problems gives a single row reading "ok"; otherwise the first row
    // describes a problem. The text belongs to the statement, so it is compared before finalize.
    bool sound = sqlite3_step(statement) == SQLITE_ROW
        && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "ok") == 0;
    sqlite3_finalize(statement);
    return sound;
}

bool CSqliteFile::Vacuum()
{
    return m_db && sqlite3_exec(m_db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool CSqliteFile::VacuumInto(const QString &target)
{
    sqlite3_stmt *statement = nullptr;
    // The path is bound as a parameter, so quotes in it need no escaping.
    if (!m_db || target.contains(QChar(u'\0'))
        || sqlite3_prepare_v2(m_db, "VACUUM INTO ?", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const QByteArray name = NativePath(target);
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done && SyncFile(target);
}

bool CSqliteFile::RestoreFrom(CSqliteFile &source)
{
    if (!m_db || !source.m_db)
        return false;
    sqlite3_backup *backup = sqlite3_backup_init(m_db, "main", source.m_db, "main");
    if (!backup)
        return false;
    // One step over every page: the destination changes in one transaction or not at all.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Finish is called whatever the step returned, because it releases the backup and rolls back
    // an incomplete one.
    const int finished = sqlite3_backup_finish(backup);
    return stepped == SQLITE_DONE && finished == SQLITE_OK;
}

bool SyncFile(const QString &path)
{
#ifndef Q_OS_UNIX
    return QFileInfo::exists(path);
#else
    // A read-only descriptor is enough for fsync.
    const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

bool ReplaceFile(const QString &temporary, const QString &target)
{
    return std::rename(NativePath(temporary).constData(), NativePath(target).constData()) == 0;
}

bool CopyDatabase(const QString &source, const QString &target)
{
    if (target.isEmpty() || target.contains(QChar(u'\0')))
        return false;
    CSqliteFile database;
    if (!database.Open(source, CSqliteFile::ReadOnly))
        return false;
    const QFileInfo targetInfo(target);
    // Sharing the target's folder keeps the rename within one file system. The random part gives
    // VACUUM INTO a name not yet in use and keeps simultaneous copies apart: a.db becomes
    // .a.db.<32 hex digits>.tmp.
    const QString temporary = targetInfo.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(targetInfo.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    if (database.VacuumInto(temporary) && ReplaceFile(temporary, target))
        return true;
    // Reached when either the copy or the rename failed; a partial file may be left behind by
    // both.
    QFile::remove(temporary);
    return false;
}

} // namespace halvik
