#pragma once

#include "assessment_db/src/DateText.h"
#include "assessment_db/src/TableSchema.h"

#include "db_adapter/include/Halvik.h"

#include <QList>

namespace morvel {

// Value readers: a value that is not there reads as the empty text, 0, or the database's zero
// date (DateNullMarker). False when a date is not a date.
bool ReadValue(const HalvikField &cell, QString &value);
bool ReadValue(const HalvikField &cell, qint32 &value);
bool ReadValue(const HalvikField &cell, FILETIME &value);
// A text as valid UTF-8, the bytes of what ReadValue reads into a QString: the cell's own bytes
// when they are valid UTF-8 already, else the converted text kept in scratch.
bool ReadValue(const HalvikField &cell, QByteArrayView &value, QByteArray &scratch);

// Column readers: the value of a field of the current row, as above. False also when the row has
// no such field.
bool ReadColumn(const IHalvikRecordset &row, int field, QString &value);
bool ReadColumn(const IHalvikRecordset &row, int field, qint32 &value);
bool ReadColumn(const IHalvikRecordset &row, int field, FILETIME &value);

// Fills records from the rows of a select over the table's column list. The fields are found by
// their column names once, when the reader is made on the opened recordset.
template <class Record>
class CRecordReader
{
public:
    explicit CRecordReader(const IHalvikRecordset &rows) : m_rows(rows)
    {
        for (const Column<Record> &column : TableSchema<Record>::columns) {
            if (column.role != ColumnRole::LongBinary)
                m_fields.append(rows.FindField(QString::fromUtf16(column.name)));
        }
    }

    // Fills the selected members of a record from the current row, in column-list order.
    bool Read(Record &record) const
    {
        qsizetype next = 0;
        for (const Column<Record> &column : TableSchema<Record>::columns) {
            if (column.role == ColumnRole::LongBinary)
                continue;
            const int field = m_fields.at(next++);
            if (!std::visit([&](auto member) { return ReadColumn(m_rows, field, record.*member); }, column.member))
                return false;
        }
        return true;
    }

private:
    const IHalvikRecordset &m_rows;
    QList<int> m_fields;
};

} // namespace morvel
