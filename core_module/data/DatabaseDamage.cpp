#include "core_module/data/DatabaseDamage.h"

#include <QFile>

#include <sqlite3.h>

namespace core {

bool IsDamagedDatabase(const QString &path)
{
    QFile file(path);
    static const char header[] = "SQLite format 3"; // with its NUL, the first 16 bytes
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray(header, 16))
        return false;
    file.close();

    sqlite3 *db = nullptr;
    bool damaged = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *check = nullptr;
        int result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (result == SQLITE_OK)
            result = sqlite3_step(check);
        if (result == SQLITE_ROW)
            damaged = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)), "ok") != 0;
        else
            damaged = (result & 0xFF) == SQLITE_CORRUPT || (result & 0xFF) == SQLITE_NOTADB;
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(db);
    return damaged;
}

} // namespace core
