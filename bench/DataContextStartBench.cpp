// Start-up of the assessment module's data context on a program folder holding 100,000 patients
// and an index of 200 scales: connecting the database, loading the patient, career, department
// and doctor lists, and reading index.xml. Prints the time of each round, the median, and the
// part taken by the lists alone. Then times the module's connect, which checks the database's
// structure ("PRAGMA quick_check"), beside the same connect without the check, in alternated
// rounds, and prints the medians, their ratio and the check's share of the start-up.

#include "bench/BenchDatabase.h"
#include "bench/BenchPatients.h"
#include "bench/BenchProgramFolder.h"
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/DbListCache.h"
#include "core_module/data/MorvelTables.h"
#include "scale_model/ScaleIndexNodes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace core;

namespace {

// The module's connect as Halvik makes it, without the structure check: the header read, the
// driver's connection opened for reading and writing, and the schema read by a first statement
// (which the checked connect has already read). Closed again; returns 1 when it opened.
long long ConnectWithoutCheck(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3", 16))
        return 0;
    file.close();
    const QString name = QStringLiteral("bench-without-check");
    bool opened = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        database.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                                 + QStringLiteral("?mode=rw"));
        QSqlQuery schema(database);
        opened = database.open() && schema.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && schema.next();
        schema.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return opened ? 1 : 0;
}

long long ConnectWithCheck(const QString &folder)
{
    const int connected = MorvelConnectDB(0, Utf16(folder), Utf16(kDatabaseFileName), u"", u"");
    MorvelDisconnectDB();
    return connected;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString database = folder.filePath(kDatabaseFileName);
    if (!folder.isValid() || !CopyEmptyDatabase(database) || !FillBenchDatabase(database)
        || !WriteBenchIndex(folder.filePath(QStringLiteral("index.xml")))) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    SetAppDir(folder.path());

    std::vector<double> startTimes, listTimes;
    for (int round = 0; round < kBenchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        auto context = std::make_unique<CDataContext>();
        startTimes.push_back(timer.nsecsElapsed() / 1e6);
        QList<CNodeData *> items;
        context->GetScaleIndex()->CollectByTag(items, QStringLiteral("indexitem"));
        if (context->GetListCache().GetPatients().GetCount() != kBenchPatientCount
            || items.size() != kBenchScaleCount) {
            std::fprintf(stderr, "the context did not load everything\n");
            return 1;
        }
        context.reset();

        timer.restart();
        CDbListCache lists;
        listTimes.push_back(timer.nsecsElapsed() / 1e6);
        std::printf("round %d: start-up %.1f ms (lists alone %.1f ms)\n", round + 1, startTimes.back(),
                    listTimes.back());
    }
    std::printf("data context start-up, %d patients, %d indexed scales: median %.1f ms, best %.1f ms; "
                "lists alone: median %.1f ms\n",
                kBenchPatientCount, kBenchScaleCount, Median(startTimes),
                *std::min_element(startTimes.begin(), startTimes.end()), Median(listTimes));

    long long checked = 0;
    long long unchecked = 0;
    const auto [withCheck, withoutCheck] =
        AlternatedMediansMs([&] { return ConnectWithCheck(GetAppDir()); },
                            [&] { return ConnectWithoutCheck(database); }, checked, unchecked, 15);
    if (checked != 1 || unchecked != 1) {
        std::fprintf(stderr, "a connect failed\n");
        return 1;
    }
    std::printf("connect (%.1f MB database): with the structure check median %.2f ms, without %.2f ms, "
                "ratio %.1f; the check takes %.1f ms, %.0f%% of the start-up median\n",
                QFileInfo(database).size() / 1e6, withCheck, withoutCheck, withCheck / withoutCheck,
                withCheck - withoutCheck, 100 * (withCheck - withoutCheck) / Median(startTimes));
    return 0;
}
