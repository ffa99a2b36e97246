// What an answer costs now that it reaches the database as it is given: the answer and the
// scale's mark are set on the current record and the patient's changed answer sheets are saved
// (in one transaction the stored sheet is read, the answer put over it, and the sheet written),
// as a click on an option does. The baseline is the bare UPDATE of the answer-sheet column through
// the SQLite C API, committed on its own, on a record of another patient that holds the same
// sheet, with the one byte changed that the click changes (the last digit of the answered topic's
// option): SQLite leaves a page whose content does not change unwritten, so a baseline that wrote
// the same bytes each time would write nothing. The record holds 100 answers, then (other
// patients') 1,000; 450 answers are given on each, each followed by its UPDATE. The database file
// lies in a temporary folder (on the disk unless TMPDIR points elsewhere). For each sheet the
// medians, the median of the pairs' ratios and the slowest click and UPDATE are printed.

#include "bench/BenchDatabase.h"
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "scale_model/include/ScaleText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace core;

namespace {

constexpr int kSheetSizes[] = {100, 1000};
constexpr int kAnswers = 450;
// The goal: an answer saved on a sheet of 100 answers within three times its bare UPDATE.
constexpr double kGoalRatio = 3.0;
const QString kRecord = QStringLiteral("评测");
const QString kScale = QStringLiteral("{5C0A4A1E-0000-4000-9000-000000000000}"); // no topic's key

QString TopicKey(int topic)
{
    return QStringLiteral("{5C0A4A1E-0000-4000-8000-%1}").arg(topic, 12, 10, QLatin1Char('0'));
}

QString OptionKey(int topic, int round)
{
    return QStringLiteral("{0B710000-0000-4000-8000-%1}").arg(topic * 10 + round % 4, 12, 10, QLatin1Char('0'));
}

// The bare write: one UPDATE of the column, committed on its own, on a connection of its own.
class BareUpdate
{
public:
    BareUpdate(const QString &path, const QString &number) : m_number(number.toUtf8()), m_record(kRecord.toUtf8())
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        sqlite3_busy_timeout(m_db, 5000);
        sqlite3_prepare_v2(m_db, "UPDATE table_medicalrecord SET AnswerSheet=? WHERE PatientNumber=? AND RecordName=?",
                           -1, &m_update, nullptr);
    }
    ~BareUpdate()
    {
        sqlite3_finalize(m_update);
        sqlite3_close(m_db);
    }
    bool IsReady() const { return m_update != nullptr; }

    bool Write(const QByteArray &sheet)
    {
        sqlite3_bind_blob(m_update, 1, sheet.constData(), int(sheet.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_update, 2, m_number.constData(), int(m_number.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_update, 3, m_record.constData(), int(m_record.size()), SQLITE_STATIC);
        const bool done = sqlite3_step(m_update) == SQLITE_DONE && sqlite3_changes(m_db) == 1;
        sqlite3_reset(m_update);
        return done;
    }

private:
    QByteArray m_number;
    QByteArray m_record;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_update = nullptr;
};

// A new patient whose current record holds that many answers, stored.
CPatientExData *PatientWithAnswers(CDataContext &context, const QString &number, int stored)
{
    Ctable_patient patient;
    patient.PatientNumber = number;
    patient.PatientName = QStringLiteral("测试");
    if (!context.AddPatient(patient) || !context.SetCurrentPatient(number)
        || !context.GetCurrentPatient()->SetCurrentRecord(kRecord, true, false))
        return nullptr;
    CPatientExData *current = context.GetCurrentPatient();
    for (int topic = 0; topic < stored; ++topic)
        current->SetAnswer(TopicKey(topic), OptionKey(topic, 0));
    current->SetAnswer(kScale, QStringLiteral("1"));
    return current->SaveAnswerSheets() ? current : nullptr;
}

// Times answers given on a sheet of that many answers beside the bare UPDATE; prints the results.
bool MeasureSheet(CDataContext &context, const QString &database, int stored)
{
    // The baseline writes a record of its own, so that what it writes differs from what is stored
    // by its one byte however the clicks have changed theirs.
    const QString bareNumber = QStringLiteral("20261217%1").arg(50000 + stored, 5, 10, QLatin1Char('0'));
    const CPatientExData *bareRecord = PatientWithAnswers(context, bareNumber, stored);
    QByteArray sheet;
    if (bareRecord)
        sheet = EncodeScaleText(bareRecord->GetCurrentRecord()->GetAnswerSheet().ToXml()) + QByteArray(2, '\0');
    const QString number = QStringLiteral("20261217%1").arg(stored, 5, 10, QLatin1Char('0'));
    CPatientExData *current = bareRecord ? PatientWithAnswers(context, number, stored) : nullptr;
    if (!current) {
        std::fprintf(stderr, "cannot store the records of %d answers\n", stored);
        return false;
    }
    // Where in the stored sheet each topic's option ends: the baseline changes there the byte that
    // the click changes.
    std::vector<qsizetype> digits;
    for (int topic = 0; topic < stored; ++topic) {
        const QByteArray option = EncodeScaleText(OptionKey(topic, 0));
        const qsizetype at = sheet.indexOf(option);
        if (at < 0) {
            std::fprintf(stderr, "the stored sheet does not hold topic %d's option\n", topic);
            return false;
        }
        digits.push_back(at + option.size() - 4); // the low byte of the digit before the closing brace
    }
    BareUpdate bare(database, bareNumber);
    if (!bare.IsReady()) {
        std::fprintf(stderr, "cannot open the database beside\n");
        return false;
    }

    // A click and an UPDATE alternate one by one, so that the disk's load, which changes from one
    // moment to the next on a shared machine, touches both alike.
    std::vector<double> clicks, updates;
    const auto timed = [](std::vector<double> &times, auto write) {
        QElapsedTimer timer;
        timer.start();
        const bool done = write();
        times.push_back(timer.nsecsElapsed() / 1e6);
        return done;
    };
    for (int answer = 0; answer < kAnswers; ++answer) {
        const int topic = answer % stored;
        const int round = 1 + answer / stored;
        const bool saved = timed(clicks, [&] {
            current->SetAnswer(TopicKey(topic), OptionKey(topic, round));
            current->SetAnswer(kScale, QStringLiteral("1"));
            return current->SaveAnswerSheets();
        });
        sheet[digits[topic]] = char(sheet[digits[topic]] ^ 1);
        if (!saved || !timed(updates, [&] { return bare.Write(sheet); })) {
            std::fprintf(stderr, "a write failed\n");
            return false;
        }
    }
    const double ratio = MedianRatio(clicks, updates);
    std::printf("a sheet of %d answers and the scale's mark (%lld bytes): an answer saved as given %.3f ms, the bare "
                "UPDATE with the answer's byte changed %.3f ms, ratio %.2f; slowest click %.3f ms, slowest UPDATE "
                "%.3f ms\n",
                stored, static_cast<long long>(sheet.size()), Median(clicks), Median(updates), ratio,
                *std::max_element(clicks.begin(), clicks.end()), *std::max_element(updates.begin(), updates.end()));
    if (stored == kSheetSizes[0])
        std::printf("  goal: within %.0f times the UPDATE on a sheet of %d answers: %s\n", kGoalRatio, stored,
                    ratio <= kGoalRatio ? "met" : "NOT met");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    if (!dir.isValid() || !CopyEmptyDatabase(folder + kDatabaseFileName)) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    SetAppDir(folder);

    std::printf("medians of %d answers, each followed by its UPDATE; ratio: the median of their ratios\n", kAnswers);
    for (const int stored : kSheetSizes) {
        if (!MeasureSheet(GetDataContext(), folder + kDatabaseFileName, stored))
            return 1;
    }
    return 0;
}
