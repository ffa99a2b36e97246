// Start-up of the assessment module's data context on program folders holding 10,000, 100,000 and
// 1,000,000 patients and an index of 200 scales: opening the database (with its structure check),
// loading the patient, career, department and doctor lists, and reading index.xml. Each round
// starts the context in a fresh process of its own (this program, run with --context <folder>),
// beside a baseline in a fresh process (--baseline <folder>) that does the same reading the
// fastest simple way: the same patient columns through the SQLite C API into a vector of fixed
// structs (dates parsed into integers, each text a place in one arena of bytes), the three name
// lists into vectors of strings, and the index through the scale model's one index reader; the
// processes' own start is left out on both sides. Rounds alternate (7, or as many as the one
// argument says). Prints for each size the medians, their ratio (goal: at most 1.5), and the
// memory the context holds beyond its start on an empty database, per patient and as a multiple
// of the patients' raw text (the bytes of their column values in the database; goal: at most 3).

#include "bench/BenchDatabase.h"
#include "bench/BenchPatients.h"
#include "bench/BenchProgramFolder.h"
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/DbListCache.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace core;

namespace {

const char kColumns[] = "BirthDay, Career, ContactInfo, ID, PatientName, PatientNumber, RegDate, Remark, sex";

// The resident memory of this process, in bytes.
long long ResidentBytes()
{
    long long pages = 0, resident = 0;
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    const int read = std::fscanf(statm, "%lld %lld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) : -1;
}

// The data context's start on the folder, in this fresh process: prints the time in
// milliseconds, the patients it loaded and the memory it added.
int StartContext(const QString &folder)
{
    SetAppDir(folder);
    const long long before = ResidentBytes();
    QElapsedTimer timer;
    timer.start();
    const auto context = std::make_unique<CDataContext>();
    const double ms = timer.nsecsElapsed() / 1e6;
    QList<CNodeData *> items;
    context->GetScaleIndex()->CollectByTag(items, QStringLiteral("indexitem"));
    if (items.size() != kBenchScaleCount)
        return 1;
    std::printf("%.3f %lld %lld\n", ms, static_cast<long long>(context->GetListCache().GetPatients().GetCount()),
                ResidentBytes() - before);
    return 0;
}

// Where a text lies in the baseline's arena.
struct TextPlace
{
    quint32 offset = 0;
    quint32 size = 0;
};

// One patient as the baseline keeps it.
struct CompactPatient
{
    qint64 birthDay = 0;
    qint64 regDate = 0;
    qint32 id = 0;
    qint32 sex = 0;
    TextPlace career, contactInfo, patientName, patientNumber, remark;
};

TextPlace Text(sqlite3_stmt *statement, int column, std::string &arena)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const TextPlace place{quint32(arena.size()), quint32(sqlite3_column_bytes(statement, column))};
    if (text)
        arena.append(text, place.size);
    return place;
}

// "YYYY-MM-DD HH:MM:SS" as seconds since 0001-01-01 (close enough for a baseline: every month 31
// days); -1 for any other text.
qint64 Seconds(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    if (!text || sqlite3_column_bytes(statement, column) != 19)
        return -1;
    const auto digits = [&](int from, int count) {
        qint64 value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    return ((((digits(0, 4) * 12 + digits(5, 2)) * 31 + digits(8, 2)) * 24 + digits(11, 2)) * 60 + digits(14, 2)) * 60
        + digits(17, 2);
}

// The texts of a query's first column.
bool ReadNames(sqlite3 *db, const char *query, std::vector<std::string> &names)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        names.emplace_back(text ? text : "", size_t(sqlite3_column_bytes(statement, 0)));
    }
    return sqlite3_finalize(statement) == SQLITE_OK;
}

// The baseline in this fresh process: opens the database, reads every patient into the vector and
// the arena, the three lists and the index; prints the time and the patients read.
int ReadBaseline(const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(kDatabaseFileName));
    const QByteArray query = QByteArray("SELECT ") + kColumns + " FROM table_patient";
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, query.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return 1;
    std::vector<CompactPatient> patients;
    std::string arena;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        CompactPatient &patient = patients.emplace_back();
        patient.birthDay = Seconds(statement, 0);
        patient.career = Text(statement, 1, arena);
        patient.contactInfo = Text(statement, 2, arena);
        patient.id = sqlite3_column_int(statement, 3);
        patient.patientName = Text(statement, 4, arena);
        patient.patientNumber = Text(statement, 5, arena);
        patient.regDate = Seconds(statement, 6);
        patient.remark = Text(statement, 7, arena);
        patient.sex = sqlite3_column_int(statement, 8);
    }
    sqlite3_finalize(statement);
    std::vector<std::string> careers, departments, doctors;
    const bool listed = ReadNames(db, "SELECT CareerName FROM table_career", careers)
        && ReadNames(db, "SELECT DeptName FROM table_department", departments)
        && ReadNames(db, "SELECT DoctorName FROM table_doctor", doctors);
    sqlite3_close(db);
    const std::unique_ptr<CScaleIndex_RootNode> index = ReadScaleIndexFile(QDir(folder).filePath(kScaleIndexFileName));
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!listed || !index)
        return 1;
    std::printf("%.3f %lld 0\n", ms, static_cast<long long>(patients.size()));
    return 0;
}

struct Run
{
    double ms = -1;
    long long patients = -1;
    long long memory = 0;
};

// Runs this program in a fresh process in the given mode on the folder.
Run RunFresh(const char *mode, const QString &folder)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), folder});
    Run run;
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        return run;
    const QList<QByteArray> fields = process.readAllStandardOutput().simplified().split(' ');
    if (fields.size() == 3) {
        run.ms = fields[0].toDouble();
        run.patients = fields[1].toLongLong();
        run.memory = fields[2].toLongLong();
    }
    return run;
}

// The bytes of every patient's column values as the database holds them.
long long RawTextBytes(const QString &database)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    long long bytes = -1;
    const QByteArray query = "SELECT sum(length(CAST(BirthDay AS BLOB)) + length(CAST(Career AS BLOB)) "
                             "+ length(CAST(ContactInfo AS BLOB)) + length(CAST(ID AS BLOB)) "
                             "+ length(CAST(PatientName AS BLOB)) + length(CAST(PatientNumber AS BLOB)) "
                             "+ length(CAST(RegDate AS BLOB)) + length(CAST(Remark AS BLOB)) "
                             "+ length(CAST(sex AS BLOB))) FROM table_patient";
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, query.constData(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        bytes = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return bytes;
}

// A program folder with that many patients.
bool MakeFolder(const QString &folder, int patients)
{
    const QString database = QDir(folder).filePath(kDatabaseFileName);
    return QDir().mkpath(folder) && CopyEmptyDatabase(database) && FillBenchDatabase(database, patients)
        && WriteBenchIndex(QDir(folder).filePath(QStringLiteral("index.xml")));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--context") == 0)
        return StartContext(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--baseline") == 0)
        return ReadBaseline(QString::fromLocal8Bit(argv[2]));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kBenchRounds;

    QTemporaryDir dir;
    const QString emptyFolder = dir.filePath(QStringLiteral("empty"));
    if (!dir.isValid() || !MakeFolder(emptyFolder, 0)) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    std::vector<double> emptyMemory;
    for (int round = 0; round < rounds; ++round)
        emptyMemory.push_back(double(RunFresh("--context", emptyFolder).memory));
    const double emptyBytes = Median(emptyMemory);
    std::printf("data context on an empty database: %.1f MB added to the process (median of %d rounds)\n\n",
                emptyBytes / 1e6, rounds);

    for (const int patients : kBenchPatientCounts) {
        const QString folder = dir.filePath(QStringLiteral("patients-%1").arg(patients));
        QElapsedTimer generation;
        generation.start();
        if (!MakeFolder(folder, patients)) {
            std::fprintf(stderr, "cannot prepare the program folder\n");
            return 1;
        }
        const double generationMs = generation.nsecsElapsed() / 1e6;
        const long long rawText = RawTextBytes(QDir(folder).filePath(kDatabaseFileName));
        std::vector<double> context, baseline, memory;
        for (int round = 0; round < rounds; ++round) {
            const Run started = RunFresh("--context", folder);
            const Run read = RunFresh("--baseline", folder);
            if (started.patients != patients || read.patients != patients) {
                std::fprintf(stderr, "round %d: the context or the baseline did not load every patient\n", round + 1);
                return 1;
            }
            context.push_back(started.ms);
            baseline.push_back(read.ms);
            memory.push_back(double(started.memory));
        }
        const double ratio = MedianRatio(context, baseline);
        const double perPatient = (Median(memory) - emptyBytes) / patients;
        const double rawPerPatient = double(rawText) / patients;
        std::printf(
            "%d patients (generated in %.0f ms), %d indexed scales, medians of %d rounds in fresh processes:\n"
            "  data context start %.1f ms, baseline (patients through the SQLite C API into fixed structs and one "
            "text arena, the lists, the index) %.1f ms, ratio %.2f "
            "(goal: at most 1.5: %s)\n"
            "  memory beyond an empty database %.0f bytes a patient, raw text %.0f bytes a patient, "
            "ratio %.2f (goal: at most 3: %s)\n\n",
            patients, generationMs, kBenchScaleCount, rounds, Median(context), Median(baseline), ratio,
            ratio <= 1.5 ? "met" : "NOT met", perPatient, rawPerPatient, perPatient / rawPerPatient,
            perPatient / rawPerPatient <= 3 ? "met" : "NOT met");
        QDir(folder).removeRecursively();
    }
    return 0;
}
