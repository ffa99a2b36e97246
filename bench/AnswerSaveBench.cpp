// What an answer costs now that it reaches the database as it is given: the answer and the
// scale's mark are set on the current record and the patient's changed answer sheets are saved
// (in one transaction the stored sheet is read, the answer put over it, and the sheet written),
// as a click on an option does. The baseline is the bare UPDATE of the record's answer-sheet
// column with a sheet of the same size through the SQLite C API, committed on its own. The record
// already holds 100 answers; each round gives 50 answers. The database file lies in a temporary
// folder (on the disk unless TMPDIR points elsewhere). Rounds alternate; the medians per answer
// and their ratio are printed.

#include "bench/BenchDatabase.h"
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "scale_model/include/ScaleText.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>

using namespace core;

namespace {

constexpr int kStoredAnswers = 100;
constexpr int kAnswersPerRound = 50;
const QString kNumber = QStringLiteral("2026121700001");
const QString kRecord = QStringLiteral("评测");
const QString kScale = QStringLiteral("{5C0A4A1E-0000-4000-8000-000000000001}");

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
    explicit BareUpdate(const QString &path)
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
        const QByteArray number = kNumber.toUtf8();
        const QByteArray record = kRecord.toUtf8();
        sqlite3_bind_blob(m_update, 1, sheet.constData(), int(sheet.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_update, 2, number.constData(), int(number.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_update, 3, record.constData(), int(record.size()), SQLITE_STATIC);
        const bool done = sqlite3_step(m_update) == SQLITE_DONE && sqlite3_changes(m_db) == 1;
        sqlite3_reset(m_update);
        return done;
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_update = nullptr;
};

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

    CDataContext &context = GetDataContext();
    Ctable_patient patient;
    patient.PatientNumber = kNumber;
    patient.PatientName = QStringLiteral("测试");
    if (!context.AddPatient(patient) || !context.SetCurrentPatient(kNumber)
        || !context.GetCurrentPatient()->SetCurrentRecord(kRecord, true, false)) {
        std::fprintf(stderr, "cannot make the record\n");
        return 1;
    }
    CPatientExData *current = context.GetCurrentPatient();
    for (int topic = 0; topic < kStoredAnswers; ++topic)
        current->SetAnswer(TopicKey(topic), OptionKey(topic, 0));
    current->SetAnswer(kScale, QStringLiteral("1"));
    if (!current->SaveAnswerSheets()) {
        std::fprintf(stderr, "cannot store the answers\n");
        return 1;
    }
    // The sheet as it stands after the answers: the baseline writes one of the same size.
    const QByteArray sheet =
        EncodeScaleText(current->GetCurrentRecord()->GetAnswerSheet().ToXml()) + QByteArray(2, '\0');
    BareUpdate bare(folder + kDatabaseFileName);
    if (!bare.IsReady()) {
        std::fprintf(stderr, "cannot open the database beside\n");
        return 1;
    }

    int round = 0;
    long long answered = 0, written = 0;
    const auto answer = [&] {
        ++round;
        long long saved = 0;
        for (int i = 0; i < kAnswersPerRound; ++i) {
            const int topic = (round * kAnswersPerRound + i) % kStoredAnswers;
            current->SetAnswer(TopicKey(topic), OptionKey(topic, round));
            current->SetAnswer(kScale, QStringLiteral("1"));
            saved += current->SaveAnswerSheets() ? 1 : 0;
        }
        return saved;
    };
    const auto bareUpdate = [&] {
        long long saved = 0;
        for (int i = 0; i < kAnswersPerRound; ++i)
            saved += bare.Write(sheet) ? 1 : 0;
        return saved;
    };
    const auto [answerMs, bareMs] = AlternatedMediansMs(answer, bareUpdate, answered, written, 9);
    if (answered != kAnswersPerRound || written != kAnswersPerRound) {
        std::fprintf(stderr, "a write failed\n");
        return 1;
    }
    const double perAnswer = answerMs / kAnswersPerRound;
    const double perUpdate = bareMs / kAnswersPerRound;
    std::printf("an answer saved as given, on a sheet of %d answers (medians of 9 rounds of %d answers): %.3f ms; "
                "the bare UPDATE of the column: %.3f ms; ratio %.2f\n",
                kStoredAnswers + 1, kAnswersPerRound, perAnswer, perUpdate, perAnswer / perUpdate);
    return 0;
}
