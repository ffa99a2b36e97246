/*
 * Lays out a temporary program folder for tests and lets them read or change its database without
 * going through Morvel. The constructor copies the files and then points the program folder at the
 * copy, so a fixture has to exist before the code under test asks for its folder. The SQL helpers
 * each run on a short-lived SQLite connection from withDatabase, so they see what has reached the
 * file. useUtf16Database deletes and rebuilds that file, so it belongs before connect.
 */
#include "core_module/data/tests/CoreFixture.h"

#include "assessment_db/include/Morvel.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DbListCache.h"
#include "core_module/data/PatientScales.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScalePassPhrase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace core {

namespace {

// Runs fn on a connection of its own to the file, closed afterwards.
template <class Fn>
auto withDatabase(const QString &path, Fn fn)
{
    // A fresh name for each call, because addDatabase replaces a connection that already has the
    // name.
    const QString name = QUuid::createUuid().toString();
    // Declared before db so that it is destroyed after it, even if fn throws: removeDatabase warns
    // while a QSqlDatabase handle to the connection still exists.
    struct Remove
    {
        QString name;
        ~Remove() { QSqlDatabase::removeDatabase(name); }
    } remove{name};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.open();
    auto result = fn(db);
    db.close();
    // Drops this handle before remove's destructor runs at the end of the scope.
    db = QSqlDatabase();
    return result;
}

} // namespace

CoreProgramFolder::CoreProgramFolder(bool withSampleScales)
{
    // The && chain skips the remaining copies after the first failure, and isValid() then reports
    // false.
    m_valid = m_folder.isValid() && m_folder.copyFromBuild(kDatabaseFileName);
    if (withSampleScales) {
        m_valid = m_valid && m_folder.copyFromBuild(QStringLiteral("所有量表"))
            && m_folder.copyFromBuild(QStringLiteral("index.xml"));
    }
    SetAppDir(m_folder.path());
}

QString CoreProgramFolder::databasePath() const
{
    return m_folder.filePath(kDatabaseFileName);
}

bool CoreProgramFolder::useUtf16Database()
{
    // A database cannot attach one of another encoding: the schema and rows are read from one
    // connection and written through another.
    QStringList schema;
    QList<std::pair<QString, QVariantList>> rows; // table, values
    const bool read = withDatabase(databasePath(), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // Indexes that SQLite makes itself have no sql, and its sqlite_ tables cannot be created
        // by hand, so both are left out. type='table' is 1 for tables and 0 for the rest, so
        // tables come first and an index finds its table on replay.
        if (!query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT "
                                       "LIKE 'sqlite%' ORDER BY type='table' DESC")))
            return false;
        QStringList tables;
        while (query.next()) {
            schema.append(query.value(2).toString());
            if (query.value(0).toString() == QLatin1String("table"))
                tables.append(query.value(1).toString());
        }
        // The names were gathered first because running another statement on the same query
        // discards the sqlite_master result.
        for (const QString &table : tables) {
            if (!query.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
                return false;
            while (query.next()) {
                QVariantList values;
                for (int i = 0; i < query.record().count(); ++i)
                    values.append(query.value(i));
                rows.append({table, values});
            }
        }
        return true;
    });
    // The old file has to go, since SQLite takes a new encoding only before the database has
    // content.
    if (!read || !QFile::remove(databasePath()))
        return false;
    return withDatabase(databasePath(), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA encoding='UTF-16le'")))
            return false;
        for (const QString &statement : schema) {
            if (!query.exec(statement))
                return false;
        }
        for (const auto &[table, values] : rows) {
            // One mark per column: a row of three values in table t gives INSERT INTO "t" VALUES
            // (?,?,?), bound in the order SELECT * returned them.
            QStringList marks(values.size(), QStringLiteral("?"));
            query.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(table, marks.join(u',')));
            for (const QVariant &value : values)
                query.addBindValue(value);
            if (!query.exec())
                return false;
        }
        // SQLite ignores an encoding set too late without an error, so the result is read back.
        return query.exec(QStringLiteral("PRAGMA encoding")) && query.next()
            && query.value(0).toString() == QLatin1String("UTF-16le");
    });
}

bool CoreProgramFolder::connect() const
{
    const QString folder = m_folder.path();
    // A copy: utf16() writes the string it is called on, and the loading thread reads the name.
    QString fileName = kDatabaseFileName;
    return MorvelConnectDB(0, reinterpret_cast<const char16_t *>(folder.utf16()),
                           reinterpret_cast<const char16_t *>(fileName.utf16()), u"", u"")
        != 0;
}

bool CoreProgramFolder::execute(const QString &statement, const QVariantList &values) const
{
    return withDatabase(databasePath(), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        return query.exec();
    });
}

QByteArray CoreProgramFolder::storedColumn(const QString &column, const QString &patientNumber,
                                           const QString &recordName) const
{
    // A text value comes out as UTF-8 whatever the database's encoding; storedForm shows the
    // encoded bytes.
    return storedValue(column, patientNumber, recordName).toByteArray();
}

QVariant CoreProgramFolder::storedValue(const QString &column, const QString &patientNumber,
                                        const QString &recordName) const
{
    return withDatabase(databasePath(), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // The column is put into the statement as text because an identifier cannot be bound; the
        // two values are.
        query.prepare(
            QStringLiteral("SELECT %1 FROM table_medicalrecord WHERE PatientNumber=? AND RecordName=?").arg(column));
        query.addBindValue(patientNumber);
        query.addBindValue(recordName);
        if (!query.exec() || !query.next())
            return QVariant();
        return query.value(0);
    });
}

std::pair<QString, QByteArray> CoreProgramFolder::storedForm(const QString &column, const QString &patientNumber,
                                                             const QString &recordName) const
{
    return withDatabase(databasePath(), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // The cast to BLOB keeps text in the database's encoding. A NULL column gives the kind
        // "null", while a missing record or failed query gives an empty kind.
        query.prepare(QStringLiteral("SELECT typeof(%1), CAST(%1 AS BLOB) FROM table_medicalrecord WHERE "
                                     "PatientNumber=? AND RecordName=?")
                          .arg(column));
        query.addBindValue(patientNumber);
        query.addBindValue(recordName);
        if (!query.exec() || !query.next())
            return std::pair<QString, QByteArray>();
        return std::pair(query.value(0).toString(), query.value(1).toByteArray());
    });
}

int CoreProgramFolder::countRows(const QString &table, const QString &where) const
{
    return withDatabase(databasePath(), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        const QString condition = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
        // A failed query gives -1, which keeps it apart from a table with no matching rows.
        if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table + condition) || !query.next())
            return -1;
        return query.value(0).toInt();
    });
}

bool CoreProgramFolder::writeScale(const QString &relativePath, const QString &xml)
{
    return m_folder.writeFile(relativePath, QByteArray())
        && WriteScaleText(m_folder.filePath(relativePath), ScalePassPhrase(), xml);
}

bool CoreProgramFolder::writeIndex(const QString &xml)
{
    return m_folder.writeFile(QStringLiteral("index.xml"), xml.toUtf8());
}

QByteArray StoredText(const QString &text, int terminators)
{
    // Two bytes per UTF-16 unit: "ab" with one terminator gives 4 + 2 = 6 bytes.
    QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    bytes.append(QByteArray(2 * terminators, '\0'));
    return bytes;
}

QByteArray StoredScaleSet(const QStringList &ids)
{
    // Going through CPatientScales leaves the XML's form and the order of the ids to that class.
    CPatientScales scales;
    for (const QString &id : ids)
        scales.AddScale(id);
    return StoredText(scales.ToXml(), 1);
}

} // namespace core
