/*
 * Gives each test a database copy with empty tables and connects Morvel to it. Execute and
 * ScalarOf run statements over a separate, short-lived Qt connection, so tests can set up or check
 * rows without going through Morvel.
 */
#include "assessment_db/tests/MorvelTestFolder.h"

#include "assessment_db/include/Morvel.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace {

template <class Use>
bool WithDatabase(const QString &path, Use &&use)
{
    // A unique name is needed because addDatabase replaces an existing connection of the same
    // name.
    const QString name = QUuid::createUuid().toString();
    bool ok = false;
    {
        // The inner block destroys the database and query objects before removeDatabase, which
        // must not run while they still use the connection.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            ok = use(query);
            query.finish();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

bool MorvelTestFolder::Open()
{
    if (!m_folder.isValid() || !m_folder.copyFromBuild(QStringLiteral("Database2.0.mdb")))
        return false;
    for (const char *table :
         {"table_career", "table_department", "table_doctor", "table_patient", "table_medicalrecord"}) {
        if (!Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))))
            return false;
    }
    return MorvelConnectDB(0, T(m_folder.path()), u"Database2.0.mdb", u"", u"") == 1;
}

bool MorvelTestFolder::Execute(const QString &statement) const
{
    return WithDatabase(DatabasePath(), [&](QSqlQuery &query) { return query.exec(statement); });
}

QVariant MorvelTestFolder::ScalarOf(const QString &databasePath, const QString &query)
{
    QVariant value;
    WithDatabase(databasePath, [&](QSqlQuery &sql) {
        if (sql.exec(query) && sql.next())
            value = sql.value(0);
        // The result is not used; a failed query or one without rows shows as an invalid QVariant.
        return true;
    });
    return value;
}
