/*
 * Writes waiting binary values to a single row and reports whether exactly one row was addressed.
 * PendingAssignments makes the "=?" list for the statement, and UpdateOneRow runs that statement
 * with the values bound in the same order. Without a transaction of the caller's it opens its own
 * and rolls back unless one row changed; within one it counts the rows first.
 */
#include "db_adapter/src/RowUpdate.h"

#include "db_adapter/src/SqlStatements.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace halvik {

bool PendingAssignments(const QList<PendingValue> &values, QString &assignments)
{
    QStringList terms;
    for (const PendingValue &value : values) {
        QString column;
        if (!QuoteIdentifier(value.field, column))
            return false;
        // Fields Photo and Sign give "Photo"=?,"Sign"=? with the quotes included. The order must
        // stay that of the list, because RunUpdate binds by position.
        terms.append(column + QStringLiteral("=?"));
    }
    assignments = terms.join(u',');
    return true;
}

namespace {

RowUpdate RunUpdate(QSqlDatabase &database, const QString &statement, const QList<PendingValue> &values, int &changed,
                    DriverError &error)
{
    QSqlQuery query(database);
    bool ran = query.prepare(statement);
    for (const PendingValue &value : values) {
        // An empty value is bound as a null that still has the byte array type, so the parameter
        // keeps its binary type.
        query.addBindValue(value.bytes.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(value.bytes));
    }
    // A failed prepare skips exec, so the error read below is that of the prepare.
    ran = ran && query.exec();
    if (!ran) {
        error = QueryError(query);
        return RowUpdate::Failed;
    }
    changed = query.numRowsAffected();
    // The driver may report -1 when it cannot tell the count; that too is NotOneRow.
    return changed == 1 ? RowUpdate::Updated : RowUpdate::NotOneRow;
}

// Whether the select finds exactly one row, read inside the caller's transaction.
RowUpdate FindsOneRow(QSqlDatabase &database, const QString &rowsStatement, DriverError &error)
{
    QSqlQuery rows(database);
    rows.setForwardOnly(true);
    if (!rows.exec(rowsStatement)) {
        error = QueryError(rows);
        return RowUpdate::Failed;
    }
    int found = 0;
    // Two rows already settle the answer, so the rest are not fetched.
    while (found < 2 && rows.next())
        ++found;
    return found == 1 ? RowUpdate::Updated : RowUpdate::NotOneRow;
}

} // namespace

RowUpdate UpdateOneRow(QSqlDatabase &database, const QString &statement, const QList<PendingValue> &values,
                       bool withinTransaction, const QString &rowsStatement, DriverError &error)
{
    int changed = 0;
    if (withinTransaction) {
        // The count comes before the write because undoing a wrong update would mean ending the
        // caller's transaction.
        const RowUpdate counted = FindsOneRow(database, rowsStatement, error);
        return counted == RowUpdate::Updated ? RunUpdate(database, statement, values, changed, error) : counted;
    }
    if (!database.transaction()) {
        error = DatabaseError(database);
        return RowUpdate::Failed;
    }
    const RowUpdate result = RunUpdate(database, statement, values, changed, error);
    // The change is kept only when it addressed exactly one row.
    if (result == RowUpdate::Updated) {
        if (database.commit())
            return RowUpdate::Updated;
        // The error is taken before the rollback, which could replace it with its own.
        error = DatabaseError(database);
        database.rollback();
        return RowUpdate::Failed;
    }
    database.rollback();
    return result;
}

} // namespace halvik
