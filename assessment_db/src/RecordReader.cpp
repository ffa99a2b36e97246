#include "assessment_db/src/RecordReader.h"

#include <QVariant>

namespace morvel {

// The columns are read as the recordset keeps them; a value of another kind than the column's
// is converted as QVariant converts it.

bool ReadColumn(const IHalvikRecordset &row, int field, QString &value)
{
    HalvikField cell;
    if (!row.GetField(field, cell))
        return false;
    if (cell.kind == HalvikField::Kind::NoValue) {
        value = QStringLiteral("");
    } else if (cell.kind == HalvikField::Kind::Text) {
        value = QString::fromUtf8(cell.bytes);
    } else {
        QVariant converted;
        row.GetValue(field, converted);
        value = converted.toString();
    }
    return true;
}

bool ReadColumn(const IHalvikRecordset &row, int field, qint32 &value)
{
    HalvikField cell;
    if (!row.GetField(field, cell))
        return false;
    if (cell.kind == HalvikField::Kind::NoValue) {
        value = 0;
    } else if (cell.kind == HalvikField::Kind::Integer) {
        value = qint32(cell.integer);
    } else {
        QVariant converted;
        row.GetValue(field, converted);
        value = qint32(converted.toLongLong());
    }
    return true;
}

bool ReadColumn(const IHalvikRecordset &row, int field, FILETIME &value)
{
    HalvikField cell;
    if (!row.GetField(field, cell))
        return false;
    if (cell.kind == HalvikField::Kind::NoValue) {
        value = DateNullMarker;
        return true;
    }
    if (cell.kind == HalvikField::Kind::Text)
        return ParseDateText(cell.bytes, value);
    QVariant converted;
    row.GetValue(field, converted);
    return ParseDateText(converted.toString(), value);
}

} // namespace morvel
