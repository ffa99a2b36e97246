#include "bench/BenchPatients.h"

#include <QFile>

#include <sqlite3.h>

bool ExecuteOnDatabase(const QString &path, const char *statements)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_exec(db, statements, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool FillPatients(const QString &path)
{
    static_assert(kBenchPatientCount == 100000, "the statement below counts to 100000");
    return ExecuteOnDatabase(
        path,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO table_patient (BirthDay, Career, ContactInfo, PatientName, PatientNumber, RegDate, Remark, sex) "
        "SELECT printf('19%02d-%02d-%02d 00:00:00', i % 100, i % 12 + 1, i % 28 + 1), '教师', "
        "printf('138%08d', i), printf('患者%d', i), printf('20240101%05d', i), "
        "'2024-01-01 08:30:00', '无', i % 2 + 1 FROM n;");
}
