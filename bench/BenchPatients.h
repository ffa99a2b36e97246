#pragma once

#include <QString>

// The patients of the database benchmarks that run at one size.
constexpr int kBenchPatientCount = 100000;
// The sizes of the benchmarks that show how a figure grows with the patients.
constexpr int kBenchPatientCounts[] = {10000, 100000, 1000000};

// Adds count patients (kBenchPatientCount unless given), every column filled, to table_patient of
// the SQLite database file at path: one prepared statement, in one transaction.
bool FillPatients(const QString &path, int count = kBenchPatientCount);

// Runs SQL statements on the database file at path.
bool ExecuteOnDatabase(const QString &path, const char *statements);
