#pragma once

#include <QString>

// The patients of the database benchmarks.
constexpr int kBenchPatientCount = 100000;

// Adds kBenchPatientCount patients, every column filled, to table_patient of the SQLite database
// file at path.
bool FillPatients(const QString &path);

// Runs SQL statements on the database file at path.
bool ExecuteOnDatabase(const QString &path, const char *statements);
