#include "assessment_db/src/RecordReader.h"

#include <QVariant>

namespace morvel {

bool ReadColumn(const IHalvikRecordset &row, int field, QString &value)
{
    QVariant cell;
    if (!row.GetValue(field, cell))
        return false;
    value = cell.isValid() ? cell.toString() : QStringLiteral("");
    return true;
}

bool ReadColumn(const IHalvikRecordset &row, int field, qint32 &value)
{
    QVariant cell;
    if (!row.GetValue(field, cell))
        return false;
    value = cell.isValid() ? qint32(cell.toLongLong()) : 0;
    return true;
}

bool ReadColumn(const IHalvikRecordset &row, int field, FILETIME &value)
{
    QVariant cell;
    if (!row.GetValue(field, cell))
        return false;
    if (!cell.isValid()) {
        value = DateNullMarker;
        return true;
    }
    return ParseDateText(cell.toString(), value);
}

} // namespace morvel
