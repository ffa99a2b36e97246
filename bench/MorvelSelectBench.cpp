// Loads every row of table_patient, 100,000 patients, as records through table_patientSelectRec,
// and the same query through the SQLite C API into the same records (dates parsed from the
// column's bytes with the same checks), in alternated rounds of one run; prints both medians and
// their ratio.

#include "assessment_db/include/Morvel.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchPatients.h"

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

constexpr int RowCount = kBenchPatientCount;
constexpr int kSelectRounds = 15;
const char Query[] = "SELECT BirthDay, Career, ContactInfo, ID, PatientName, PatientNumber, RegDate, "
                     "Remark, sex FROM table_patient";

// A sum over the records, so that both reads can be checked against each other.
qint64 Checksum(const CObArray &list)
{
    qint64 sum = list.size();
    for (const CObject *element : list) {
        const auto *patient = static_cast<const Ctable_patient *>(element);
        sum += patient->ID + patient->sex + patient->PatientName.size() + patient->Remark.size()
            + qint64(patient->BirthDay.Count() % 1000003) + qint64(patient->RegDate.Count() % 1000003);
    }
    return sum;
}

qint64 LoadThroughMorvel()
{
    const Ctable_patient everyRow;
    CObArray list;
    qint64 checksum = -1;
    if (table_patientSelectRec(&everyRow, u"", &list))
        checksum = Checksum(list);
    table_patientCleanList(&list);
    return checksum;
}

QString Text(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

// The number in text[0, length) when every character there is a decimal digit, else -1.
int Digits(const char *text, int length)
{
    int value = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A date column read with the checks Morvel makes, on the column's own bytes:
// "YYYY-MM-DD HH:MM:SS" character by character, a real date and time; no value reads as the
// database's zero date.
FILETIME Date(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    if (!text)
        return filetime::FromCalendar(1899, 12, 30);
    if (sqlite3_column_bytes(statement, column) != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' '
        || text[13] != ':' || text[16] != ':')
        return FILETIME{};
    const int year = Digits(text, 4), month = Digits(text + 5, 2), day = Digits(text + 8, 2);
    const int hour = Digits(text + 11, 2), minute = Digits(text + 14, 2), second = Digits(text + 17, 2);
    if (year < 1601 || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, 0))
        return FILETIME{};
    return filetime::FromCalendar(year, month, day, hour, minute, second);
}

qint64 LoadThroughSqlite(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, Query, -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    CObArray list;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto *patient = new Ctable_patient;
        patient->BirthDay = Date(statement, 0);
        patient->Career = Text(statement, 1);
        patient->ContactInfo = Text(statement, 2);
        patient->ID = sqlite3_column_int(statement, 3);
        patient->PatientName = Text(statement, 4);
        patient->PatientNumber = Text(statement, 5);
        patient->RegDate = Date(statement, 6);
        patient->Remark = Text(statement, 7);
        patient->sex = sqlite3_column_int(statement, 8);
        list.append(patient);
    }
    sqlite3_finalize(statement);
    const qint64 checksum = Checksum(list);
    qDeleteAll(list);
    return checksum;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Database2.0.mdb"));
    if (!folder.isValid() || !CopyEmptyDatabase(path) || !FillPatients(path)) {
        std::fprintf(stderr, "could not build the benchmark database\n");
        return 1;
    }
    const QString dir = folder.path() + QLatin1Char('/');
    if (!MorvelConnectDB(0, reinterpret_cast<const char16_t *>(dir.utf16()), u"Database2.0.mdb", u"", u"")) {
        std::fprintf(stderr, "could not connect\n");
        return 1;
    }
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);

    long long morvelSum = 0, sqliteSum = 0;
    const auto [morvelMs, sqliteMs] = AlternatedMediansMs(
        LoadThroughMorvel, [&] { return LoadThroughSqlite(db); }, morvelSum, sqliteSum, kSelectRounds);
    sqlite3_close(db);

    std::printf("patients: %d, median of %d alternated rounds\n", RowCount, kSelectRounds);
    std::printf("Morvel table_patientSelectRec (records, then CleanList): %8.1f ms\n", morvelMs);
    std::printf("SQLite C API (prepare, step, same records, then delete): %8.1f ms\n", sqliteMs);
    std::printf("ratio Morvel / SQLite: %.2f\n", morvelMs / sqliteMs);
    if (morvelSum != sqliteSum || morvelSum <= RowCount) {
        std::fprintf(stderr, "the two loads disagree: %lld vs %lld\n", morvelSum, sqliteSum);
        return 1;
    }
    return 0;
}
