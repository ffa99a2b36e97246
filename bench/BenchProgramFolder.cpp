/*
 * Builds the two data files of a benchmark's program folder: rows for an existing database, and a
 * scale index made in memory and then written as XML. The two functions share no state and can run
 * in either order.
 */
#include "bench/BenchProgramFolder.h"

#include "bench/BenchPatients.h"

#include "scale_model/include/ScaleIndexNodes.h"

#include <QFile>

namespace {

constexpr int kGroupCount = 10;

} // namespace

bool FillBenchDatabase(const QString &path, int patients)
{
    // The lists are added only once the patients are committed, so a failure here leaves the
    // patients in the file.
    return FillPatients(path, patients)
        && ExecuteOnDatabase(path,
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                             "INSERT INTO table_career (CareerName) SELECT printf('职业%d', i) FROM n;"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                             "INSERT INTO table_department (DeptName) SELECT printf('科室%d', i) FROM n;"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                             "INSERT INTO table_doctor (DoctorName) SELECT printf('医生%d', i) FROM n;");
}

bool WriteBenchIndex(const QString &path)
{
    CScaleIndex_RootNode index;
    index.SetName(QStringLiteral("所有量表"));
    for (int i = 0; i < kBenchScaleCount; ++i) {
        // The remainder spreads the scales evenly, 20 to a folder: i = 37 becomes 量表037.scl in
        // 分类7.
        const QString file = QStringLiteral("分类%1\\量表%2.scl").arg(i % kGroupCount).arg(i, 3, 10, QLatin1Char('0'));
        index.AddPath(file);
    }
    QList<CNodeData *> items;
    index.CollectByTag(items, QStringLiteral("indexitem"));
    for (CNodeData *item : std::as_const(items)) {
        // The path is taken before the item is renamed on the next line, so it is built from what
        // AddPath set up.
        item->SetAttribute(QStringLiteral("path"), QStringLiteral("所有量表\\") + item->GetPath(QStringLiteral("\\")));
        item->SetName(QStringLiteral("评定量表 ") + item->GetName());
    }
    QFile file(path);
    // The count is checked first, so a wrong number of items returns false without creating or
    // truncating the file.
    return items.size() == kBenchScaleCount && file.open(QIODevice::WriteOnly)
        && file.write(index.ToXml().toUtf8()) > 0;
}
