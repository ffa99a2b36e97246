#pragma once

#include "db_adapter/include/Halvik.h"
#include "db_adapter/tests/PostgresCluster.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// The assessment database's medical-record table on a PostgreSQL server of the test's own, which
// Morvel's one connection reaches as a SQL Server or an Oracle database over ODBC. The table has
// the shipped table's columns in their order, so that a long-binary column, AnswerSheet, is its
// first. Both kinds address the one table, the Oracle kind in the schema SA.
class MorvelTestServer
{
public:
    // Starts the server and makes the table at the first call, with the process's ODBC
    // configuration in a folder of its own (UsePostgresOdbcDriver: call before the process reads
    // any settings); a later call gives the first one's outcome. On failure, error says why.
    bool Start(QString &error);
    // Points Morvel's one connection at the database as a database of that kind.
    bool Connect(DbKind kind) const;

    // Makes the table hold one row: the record of that patient and name, its long-binary columns
    // holding these values (a null array for no value).
    bool StoreOnlyRecord(const QString &patientNumber, const QString &recordName, const QByteArray &answerSheet,
                         const QByteArray &scaleSet, const QByteArray &diagnosis);
    // What a long-binary column of the table's one row holds; empty for no value.
    QByteArray StoredColumn(const QString &column);

private:
    bool Make(QString &error);
    // Runs SQL on the database as the table's owner; output as PostgresCluster::Run gives it.
    bool Run(const QString &sql, QString *output = nullptr);

    QTemporaryDir m_folder;
    PostgresCluster m_cluster;
    std::optional<QString> m_startError; // empty once started
};
