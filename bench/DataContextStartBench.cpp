// Start-up of the assessment module's data context on a program folder holding 100,000 patients
// and an index of 200 scales: connecting the database, loading the patient, career, department
// and doctor lists, and reading index.xml. Prints the time of each round, the median, and the
// part taken by the lists alone.

#include "bench/BenchPatients.h"
#include "bench/BenchProgramFolder.h"
#include "bench/BenchTiming.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/DbListCache.h"
#include "scale_model/ScaleIndexNodes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace core;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString database = folder.filePath(kDatabaseFileName);
    if (!folder.isValid() || !QFile::copy(QStringLiteral(EMPTY_DATABASE), database)
        || !QFile::setPermissions(database, QFile::permissions(database) | QFileDevice::WriteOwner)
        || !FillBenchDatabase(database) || !WriteBenchIndex(folder.filePath(QStringLiteral("index.xml")))) {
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
    return 0;
}
