/*
 * Opens a SQLite file for each call and either runs SQL text on it or bulk-inserts generated
 * patients. Both entry points get their connection from one helper, whose owning pointer closes it
 * on every return path. The file must already exist with its tables, since it is opened without
 * the create flag.
 */
#include "bench/BenchPatients.h"

#include <QFile>

#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

struct CloseDatabase
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

Database OpenDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Owned before the result is checked, because SQLite usually hands back a handle even when
    // opening fails, and that handle must be closed too.
    Database owned(db);
    return result == SQLITE_OK ? std::move(owned) : nullptr;
}

} // namespace

bool ExecuteOnDatabase(const QString &path, const char *statements)
{
    const Database db = OpenDatabase(path);
    return db && sqlite3_exec(db.get(), statements, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool FillPatients(const QString &path, int count)
{
    const Database db = OpenDatabase(path);
    sqlite3_stmt *insert = nullptr;
    if (!db || sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db.get(),
                              "INSERT INTO table_patient (BirthDay, Career, ContactInfo, PatientName, PatientNumber, "
                              "RegDate, Remark, sex) VALUES (?, '教师', ?, ?, ?, '2024-01-01 08:30:00', '无', ?)",
                              -1, &insert, nullptr)
            != SQLITE_OK)
        return false;
    bool inserted = true;
    char birthDay[32], contact[32], name[32], number[32];
    for (int i = 1; i <= count && inserted; ++i) {
        // The day stays within 1 to 28, so it exists in every month: i = 59 gives 1959-12-04.
        std::snprintf(birthDay, sizeof birthDay, "19%02d-%02d-%02d 00:00:00", i % 100, i % 12 + 1, i % 28 + 1);
        std::snprintf(contact, sizeof contact, "138%08d", i);
        std::snprintf(name, sizeof name, "患者%d", i);
        std::snprintf(number, sizeof number, "20240101%05d", i);
        sqlite3_bind_text(insert, 1, birthDay, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, contact, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, name, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, number, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 5, i % 2 + 1);
        inserted = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    // The statement has no owner of its own and must be finalized before the connection closes.
    sqlite3_finalize(insert);
    // A successful ROLLBACK still returns false through inserted; a count of 0 commits nothing and
    // returns true.
    return sqlite3_exec(db.get(), inserted ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && inserted;
}
