#pragma once

#include "db_adapter/src/DriverError.h"
#include "db_adapter/src/Recordset.h"

#include <QString>

class QSqlDatabase;

namespace halvik {

// The assignment list that writes the pending values through parameters: each field quoted,
// "=?", joined with ","; false when a field name cannot be quoted.
bool PendingAssignments(const QList<PendingValue> &values, QString &assignments);

enum class RowUpdate { Updated, NotOneRow, Failed };

// Runs an update statement that has one parameter per pending value, with the values bound (an
// empty value as no value), in a transaction that is kept only when exactly one row changed. Inside
// a transaction of the caller's (withinTransaction), which it must not end, it first runs
// rowsStatement, a select of the rows the update addresses, and writes only when it finds exactly
// one. On Failed, error is the driver's error.
RowUpdate UpdateOneRow(QSqlDatabase &database, const QString &statement, const QList<PendingValue> &values,
                       bool withinTransaction, const QString &rowsStatement, DriverError &error);

} // namespace halvik
