#include "core_module/data/DatabaseDamage.h"

#include <QFile>

#include <sqlite3.h>

#include <optional>

namespace core {

namespace {

// The result of the database's structure check ("PRAGMA quick_check") on the file, read without
// waiting for a lock: SQLITE_ROW with the first line of the report in firstLine, or the error.
// Nothing for a file that does not begin with the database header (or is missing).
std::optional<int> QuickCheckResult(const QString &path, QByteArray &firstLine)
{
    QFile file(path);
    static const char header[] = "SQLite format 3"; // with its NUL, the first 16 bytes
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray(header, 16))
        return std::nullopt;
    file.close();

    sqlite3 *db = nullptr;
    int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_stmt *check = nullptr;
        result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (result == SQLITE_OK)
            result = sqlite3_step(check);
        if (result == SQLITE_ROW)
            firstLine = reinterpret_cast<const char *>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(db);
    return result & 0xFF;
}

} // namespace

bool IsDamagedDatabase(const QString &path)
{
    QByteArray firstLine;
    const std::optional<int> result = QuickCheckResult(path, firstLine);
    if (!result)
        return false;
    if (*result == SQLITE_ROW)
        return firstLine != "ok";
    return *result == SQLITE_CORRUPT || *result == SQLITE_NOTADB;
}

bool IsLockedDatabase(const QString &path)
{
    QByteArray firstLine;
    const std::optional<int> result = QuickCheckResult(path, firstLine);
    return result && (*result == SQLITE_BUSY || *result == SQLITE_LOCKED);
}

} // namespace core
