#include "db_adapter/src/DbBackend.h"

#include "db_adapter/src/Access.h"
#include "db_adapter/src/Oracle.h"
#include "db_adapter/src/SqlServer.h"

namespace halvik {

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
