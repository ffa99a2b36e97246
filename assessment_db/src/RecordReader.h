#pragma once

#include "DateText.h"
#include "TableSchema.h"

#include "Halvik.h"

namespace morvel {

// Column readers: a column without a value reads as the empty text, 0, or the database's zero
// date (DateNullMarker). False when the row has no such column or a date is not a date.
bool ReadColumn(const IHalvikRecordset &row, const QString &name, QString &value);
bool ReadColumn(const IHalvikRecordset &row, const QString &name, qint32 &value);
bool ReadColumn(const IHalvikRecordset &row, const QString &name, FILETIME &value);

// Fills the selected members of a record from the current row, in column-list order.
template <class Record>
bool ReadRecord(const IHalvikRecordset &row, Record &record)
{
    for (const Column<Record> &column : TableSchema<Record>::columns) {
        if (column.role == ColumnRole::LongBinary)
            continue;
        const QString name = QString::fromUtf16(column.name);
        const bool ok = std::visit([&](auto member) { return ReadColumn(row, name, record.*member); },
                                   column.member);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace morvel
