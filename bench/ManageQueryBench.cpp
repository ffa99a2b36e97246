// Opening patient management and the record query on a database of 100,000 patients and
// 1,000,000 medical records (ten a patient), beside a baseline doing the same job with the
// patients in memory:
// - patient management: the dialog made until its search panel lists every patient, beside
//   listing every cached patient from the cache's compact columns;
// - record query: the dialog made and one patient chosen until that patient's last record is
//   shown, beside the same listing and that patient's records selected through the SQLite C API.
// The data context (with its patient list) is started once before the rounds, as the module has
// it when a command runs. Prints the medians side by side and their ratio.

#include "bench/BenchDatabase.h"
#include "bench/BenchPatients.h"
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/manage/ManagerPatientDlg.h"
#include "core_module/query/QueryRecordDlg.h"
#include "core_module/widgets/PatientListModel.h"
#include "core_module/widgets/SelectPatientDlgImp.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace core;

namespace {

const char *const kChosenNumber = "2024010150000";

bool FillRecords(const QString &path)
{
    return ExecuteOnDatabase(
        path,
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "INSERT INTO table_medicalrecord (PatientNumber, RecordName, AssessmentTime, Department, Doctor, Room) "
        "SELECT printf('20240101%05d', i / 10 + 1), printf('评测%d', i % 10 + 1), '2024-01-02 09:00:00', "
        "'心理科', '王医生', '1' FROM n;");
}

// Steps every row of a statement, reading each column as the program would; the row count.
long long StepAll(sqlite3 *db, const char *sql, const char *parameter = nullptr)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    if (parameter)
        sqlite3_bind_text(statement, 1, parameter, -1, SQLITE_STATIC);
    long long rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
                sqlite3_column_int64(statement, column);
            else
                sqlite3_column_text16(statement, column);
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

// Every cached patient listed from the compact columns: its place, number and name.
long long ListPatients()
{
    const CPatientStore &patients = GetDataContext().GetListCache().GetPatients();
    QList<int> places;
    QStringList shown;
    for (qsizetype i = 0; i < patients.GetCount(); ++i) {
        places.append(int(i));
        if (i < 50) // the rows a list shows at once
            shown << patients.Text(CPatientStore::PatientNumber, i) << patients.Text(CPatientStore::PatientName, i);
    }
    return places.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("Database2.0.mdb"));
    if (!folder.isValid() || !CopyEmptyDatabase(database) || !FillPatients(database) || !FillRecords(database)) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    SetAppDir(folder.path());
    if (GetDataContext().GetListCache().GetPatients().GetCount() != kBenchPatientCount) {
        std::fprintf(stderr, "the data context did not load the patients\n");
        return 1;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;

    long long stepRows = 0;
    long long baselineRows = 0;
    const auto management = AlternatedMediansMs(
        [] {
            CManagerPatientDlg dialog;
            return static_cast<long long>(dialog.GetSearchPanel()->GetResults()->rowCount());
        },
        [] { return ListPatients(); }, stepRows, baselineRows);
    std::printf("patient management, %lld patients listed: %.1f ms; listed from the cache's columns, %lld: %.1f ms; "
                "ratio %.2f\n",
                stepRows, management.first, baselineRows, management.second, management.first / management.second);

    const auto query = AlternatedMediansMs(
        [] {
            CQueryRecordDlg dialog;
            dialog.ShowPatientRecords(QString::fromLatin1(kChosenNumber));
            return static_cast<long long>(dialog.GetSearchPanel()->GetResults()->rowCount()
                                          + dialog.GetQueriedPatient().GetRecordCount());
        },
        [db] {
            return ListPatients()
                + StepAll(db, "SELECT * FROM table_medicalrecord WHERE PatientNumber = ?", kChosenNumber);
        },
        stepRows, baselineRows);
    std::printf("record query, %lld patients and records: %.1f ms; listed from the cache's columns and the records "
                "through the SQLite C API, %lld: %.1f ms; ratio %.2f\n",
                stepRows, query.first, baselineRows, query.second, query.first / query.second);
    sqlite3_close(db);
    return 0;
}
