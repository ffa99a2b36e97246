// Start-up of the assessment module's data context on a program folder holding 100,000 patients
// and an index of 200 scales: connecting the database, loading the patient, career, department
// and doctor lists, and reading index.xml. Prints the time of each round, the median, and the
// part taken by the lists alone.

#include "bench/BenchPatients.h"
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

namespace {

constexpr int ScaleCount = 200;
constexpr int GroupCount = 10;
constexpr int Rounds = 7;

bool FillDatabase(const QString &path)
{
    return FillPatients(path)
        && ExecuteOnDatabase(path,
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                             "INSERT INTO table_career (CareerName) SELECT printf('职业%d', i) FROM n;"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                             "INSERT INTO table_department (DeptName) SELECT printf('科室%d', i) FROM n;"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                             "INSERT INTO table_doctor (DoctorName) SELECT printf('医生%d', i) FROM n;");
}

// An index of 200 scales in 10 folders, as the scale library writes it.
bool WriteIndex(const QString &path)
{
    CScaleIndex_RootNode index;
    index.SetName(QStringLiteral("所有量表"));
    for (int i = 0; i < ScaleCount; ++i) {
        const QString file = QStringLiteral("分类%1\\量表%2.scl").arg(i % GroupCount).arg(i, 3, 10, QLatin1Char('0'));
        index.AddPath(file);
    }
    QList<CNodeData *> items;
    index.CollectByTag(items, QStringLiteral("indexitem"));
    for (CNodeData *item : std::as_const(items)) {
        item->SetAttribute(QStringLiteral("path"), QStringLiteral("所有量表\\") + item->GetPath(QStringLiteral("\\")));
        item->SetName(QStringLiteral("评定量表 ") + item->GetName());
    }
    QFile file(path);
    return items.size() == ScaleCount && file.open(QIODevice::WriteOnly) && file.write(index.ToXml().toUtf8()) > 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString database = folder.filePath(kDatabaseFileName);
    if (!folder.isValid() || !QFile::copy(QStringLiteral(EMPTY_DATABASE), database)
        || !QFile::setPermissions(database, QFile::permissions(database) | QFileDevice::WriteOwner)
        || !FillDatabase(database) || !WriteIndex(folder.filePath(QStringLiteral("index.xml")))) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    SetAppDir(folder.path());

    std::vector<double> startTimes, listTimes;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        auto context = std::make_unique<CDataContext>();
        startTimes.push_back(timer.nsecsElapsed() / 1e6);
        QList<CNodeData *> items;
        context->GetScaleIndex()->CollectByTag(items, QStringLiteral("indexitem"));
        if (context->GetListCache().GetPatients().GetCount() != kBenchPatientCount || items.size() != ScaleCount) {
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
                kBenchPatientCount, ScaleCount, Median(startTimes),
                *std::min_element(startTimes.begin(), startTimes.end()), Median(listTimes));
    return 0;
}
