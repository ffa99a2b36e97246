#pragma once

#include "assessment_db/include/Morvel.h"

#include "db_adapter/include/Halvik.h"

#include <QByteArray>

#include <array>

namespace morvel {

// Hands the rows of a select of the patient table's columns to a patient-row reader, each value
// read as a record member reads it (RecordReader.h). The fields are found by their column names
// once, before the first row; a result without one of them gives no row.
class CPatientRows final : public IHalvikRowReader
{
public:
    explicit CPatientRows(IPatientRowReader &reader) : m_reader(reader) { }

    bool Fields(const QStringList &names) override;
    bool Row(const HalvikField *values, int count) override;

private:
    IPatientRowReader &m_reader;
    std::array<int, 9> m_fields{}; // the field of each column, in the order of the view's members
    std::array<QByteArray, 9> m_scratch; // converted texts of the current row
};

// The select of table_patientSelectEach_Ex on Morvel's connection.
int SelectPatientsEach(const char16_t *where, const char16_t *orderBy, IPatientRowReader *reader);

} // namespace morvel
