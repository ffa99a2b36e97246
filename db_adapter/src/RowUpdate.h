#pragma once

#include "db_adapter/src/Recordset.h"

#include <QString>

class QSqlDatabase;

namespace halvik {

// The assignment list that writes the pending values through parameters: each field quoted,
// "=?", joined with ","; false when a field name cannot be quoted.
bool PendingAssignments(const QList<PendingValue> &values, QString &assignments);

enum class RowUpdate { Updated, NotOneRow, Failed };

// Runs an update statement that has one parameter per pending value, with the values bound (an
// empty value as no value), in a transaction that is kept only when exactly one row changed. On
// Failed, error holds the driver's message.
RowUpdate UpdateOneRow(QSqlDatabase &database, const QString &statement, const QList<PendingValue> &values,
                       QString &error);

} // namespace halvik
