/*
 * Provides the fallback for reading rows one at a time and picks the backend class for a kind.
 */
#include "db_adapter/src/DbBackend.h"

#include "db_adapter/src/Access.h"
#include "db_adapter/src/Oracle.h"
#include "db_adapter/src/SqlServer.h"

#include <memory>
#include <vector>

namespace halvik {

int CDbBackend::SelectEach(const QString &statement, IHalvikRowReader &reader)
{
    // Release as the deleter frees the recordset on every way out.
    const std::unique_ptr<CRecordset, void (*)(IHalvikRecordset *)> rows(CRecordset::Create(), &CRecordset::Release);
    if (!Select(statement, *rows))
        return 0;
    QStringList names;
    for (int i = 0; i < rows->GetFieldCount(); ++i)
        names.append(rows->GetFieldName(i));
    // The names are handed over even when no row follows; an empty result then gives 1.
    if (!reader.Fields(names))
        return 0;
    // One array serves all rows, so the reader gets the same storage refilled each time.
    std::vector<HalvikField> values(size_t(names.size()));
    for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
        for (int i = 0; i < int(values.size()); ++i)
            rows->GetField(i, values[size_t(i)]);
        // A reader that stops early gives 0, the same result as a failed select.
        if (!reader.Row(values.data(), int(values.size())))
            return 0;
    }
    return 1;
}

std::unique_ptr<CDbBackend> CreateBackend(DbKind kind, CDebugLog &monitorLog)
{
    switch (kind) {
    case DbKindAccess:
        return std::make_unique<CAccess>(monitorLog);
    case DbKindSqlServer:
        return std::make_unique<CSQL>(monitorLog);
    case DbKindOracle:
        return std::make_unique<COracle>(monitorLog);
    default:
        return nullptr;
    }
}

} // namespace halvik
