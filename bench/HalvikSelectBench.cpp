// Reads 100,000 rows of a patient-like table through Halvik's recordset, and the same query
// through the SQLite C API, in alternated rounds of one run, and prints both medians and their
// ratio.

#include "db_adapter/include/Halvik.h"

#include "bench/BenchTiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// Used only in the printed summary. The table's size is set by the literal 100000 inside the SQL
// of MakeDatabase, so the two must be changed together.
constexpr int RowCount = 100000;
constexpr int kSelectRounds = 15;
// Both reads run this same text, so their sums cover the same columns. It must stay plain ASCII,
// because ReadThroughHalvik converts it with fromLatin1.
const char Query[] = "SELECT BirthDay, Career, ContactInfo, ID, PatientName, PatientNumber, RegDate, "
                     "Remark, sex FROM table_patient";

bool MakeDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    // The recursive n counts i from 1 to 100000 and each row derives from i alone, so every run
    // builds the same data. For i = 1 the birthday is 1901-02-02, the number 2024010100001 and the
    // sex 2. The day is at most 28, which is valid in any month, and i within the number keeps
    // PatientNumber unique.
    const char *schema =
        "CREATE TABLE table_patient (ID INTEGER PRIMARY KEY AUTOINCREMENT, BirthDay TEXT, Career TEXT, "
        "ContactInfo TEXT, PatientName TEXT, PatientNumber TEXT UNIQUE, RegDate TEXT, Remark TEXT, sex INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO table_patient (BirthDay, Career, ContactInfo, PatientName, PatientNumber, RegDate, Remark, sex) "
        "SELECT printf('19%02d-%02d-%02d 00:00:00', i % 100, i % 12 + 1, i % 28 + 1), '教师', "
        "printf('138%08d', i), printf('患者%d', i), printf('20240101%05d', i), "
        "'2024-01-01 08:30:00', '无', i % 2 + 1 FROM n;";
    const bool ok = sqlite3_exec(db, schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Every value of every row, as a caller of the recordset reads them.
qint64 ReadThroughHalvik(const char16_t *handle)
{
    IHalvikRecordset *rows = CreateRecordset();
    qint64 checksum = 0;
    if (Select_Ex(handle, reinterpret_cast<const char16_t *>(QString::fromLatin1(Query).utf16()), rows)) {
        const int fields = rows->GetFieldCount();
        QVariant value;
        for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
            for (int i = 0; i < fields; ++i) {
                rows->GetValue(i, value);
                // A text adds its length in UTF-16 units and anything else its integer value: '教师'
                // adds 2, a sex of 1 adds 1. The sum forces every value to be read, but it
                // compares text lengths, not their characters.
                checksum += value.typeId() == QMetaType::QString ? value.toString().size() : value.toLongLong();
            }
        }
        // Matches the row count that ReadThroughSqlite adds. If the select fails, the sum stays 0.
        checksum += rows->GetRecordCount();
    }
    ReleaseRecordset(rows);
    return checksum;
}

qint64 ReadThroughSqlite(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    qint64 checksum = 0;
    qint64 rows = 0;
    if (sqlite3_prepare_v2(db, Query, -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    const int fields = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < fields; ++i) {
            // Text is turned into a QString here too, so that both sides pay for the conversion
            // and count length in the same units. The bytes belong to the statement and last only
            // until the next step.
            if (sqlite3_column_type(statement, i) == SQLITE_TEXT)
                checksum += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i))).size();
            else
                checksum += sqlite3_column_int64(statement, i);
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    return checksum + rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Database2.0.mdb"));
    if (!folder.isValid() || !MakeDatabase(path)) {
        std::fprintf(stderr, "could not build the benchmark database\n");
        return 1;
    }
    char16_t handle[50] = {};
    const QString dir = folder.path() + QLatin1Char('/');
    if (!ConnectDB(DbKindAccess, reinterpret_cast<const char16_t *>(dir.utf16()), u"Database2.0.mdb", u"", u"",
                   handle)) {
        std::fprintf(stderr, "could not connect\n");
        return 1;
    }
    sqlite3 *db = nullptr;
    // Opened once, before the rounds, so the timings cover preparing and reading but not opening
    // the file.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);

    long long halvikSum = 0, sqliteSum = 0;
    const auto [halvikMs, sqliteMs] =
        AlternatedMediansMs([&] { return ReadThroughHalvik(handle); }, [&] { return ReadThroughSqlite(db); }, halvikSum,
                            sqliteSum, kSelectRounds);
    sqlite3_close(db);

    std::printf("rows: %d, median of %d alternated rounds\n", RowCount, kSelectRounds);
    std::printf("Halvik recordset (Select_Ex, every value read): %8.1f ms\n", halvikMs);
    std::printf("SQLite C API (prepare, step, every value read): %8.1f ms\n", sqliteMs);
    // Above 1 means that Halvik took longer.
    std::printf("ratio Halvik / SQLite: %.2f\n", halvikMs / sqliteMs);
    // Checked after the figures are printed, so a mismatch still shows them but makes the program
    // exit with 1.
    if (halvikSum != sqliteSum) {
        std::fprintf(stderr, "the two reads disagree: %lld vs %lld\n", halvikSum, sqliteSum);
        return 1;
    }
    return 0;
}
