#include "db_adapter/src/RowUpdate.h"

#include "db_adapter/src/SqlStatements.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace halvik {

bool PendingAssignments(const QList<PendingValue> &values, QString &assignments)
{
    QStringList terms;
    for (const PendingValue &value : values) {
        QString column;
        if (!QuoteIdentifier(value.field, column))
            return false;
        terms.append(column + QStringLiteral("=?"));
    }
    assignments = terms.join(u',');
    return true;
}

RowUpdate UpdateOneRow(QSqlDatabase &database, const QString &statement, const QList<PendingValue> &values,
                       QString &error)
{
    if (!database.transaction()) {
        error = database.lastError().text();
        return RowUpdate::Failed;
    }
    QSqlQuery query(database);
    bool ran = query.prepare(statement);
    for (const PendingValue &value : values) {
        query.addBindValue(value.bytes.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(value.bytes));
    }
    ran = ran && query.exec();
    // The change is kept only when it addressed exactly one row.
    if (ran && query.numRowsAffected() == 1 && database.commit())
        return RowUpdate::Updated;
    if (!ran)
        error = query.lastError().text();
    query.finish();
    database.rollback();
    return ran ? RowUpdate::NotOneRow : RowUpdate::Failed;
}

} // namespace halvik
