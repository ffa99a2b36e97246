#pragma once

#include "bench/BenchPatients.h"

#include <QString>

// The program folder of the start-up benchmarks: the database with the benchmark patients (see
// BenchPatients.h, kBenchPatientCount unless given) and 50 careers, 50 departments and 200 doctors, and an index of this many
// scales in ten folders, as the scale library writes it (the files themselves are not needed to
// start).
constexpr int kBenchScaleCount = 200;

// Fills the database file at path (a copy of the shipped empty one) with that many patients.
bool FillBenchDatabase(const QString &path, int patients = kBenchPatientCount);
// Writes the index to path.
bool WriteBenchIndex(const QString &path);
