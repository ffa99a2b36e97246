/*
 * Converts the adapter's cells into the types that record members and row views hold. ReadColumn
 * fetches a cell through ReadField and passes it to the ReadValue overload for the member's type.
 * A cell of the expected kind is read directly, and other kinds go through VariantOf.
 */
#include "assessment_db/src/RecordReader.h"

#include <QVariant>

namespace morvel {

namespace {

// A value of another kind than its column's is converted as QVariant converts it.
QVariant VariantOf(const HalvikField &cell)
{
    switch (cell.kind) {
    case HalvikField::Kind::Integer:
        return qlonglong(cell.integer);
    case HalvikField::Kind::Real:
        return cell.real;
    case HalvikField::Kind::Text:
        return QString::fromUtf8(cell.bytes);
    case HalvikField::Kind::Binary:
        return cell.bytes.toByteArray();
    case HalvikField::Kind::NoValue:
        break;
    }
    return QVariant();
}

template <typename Value>
bool ReadField(const IHalvikRecordset &row, int field, Value &value)
{
    HalvikField cell;
    // When the field cannot be fetched, ReadValue does not run and value keeps what it held.
    return row.GetField(field, cell) && ReadValue(cell, value);
}

} // namespace

bool ReadValue(const HalvikField &cell, QString &value)
{
    if (cell.kind == HalvikField::Kind::NoValue)
        value = QStringLiteral("");
    else if (cell.kind == HalvikField::Kind::Text)
        value = QString::fromUtf8(cell.bytes);
    else
        value = VariantOf(cell).toString();
    return true;
}

bool ReadValue(const HalvikField &cell, QByteArrayView &value, QByteArray &scratch)
{
    if (cell.kind == HalvikField::Kind::NoValue) {
        value = QByteArrayView("", 0);
    } else if (cell.kind == HalvikField::Kind::Text && cell.bytes.isValidUtf8()) {
        // Nothing is copied: the view lasts only as long as the cell's bytes.
        value = cell.bytes;
    } else {
        QString text;
        ReadValue(cell, text);
        // The view points into scratch, so scratch must outlive it, and two texts in use together
        // need separate buffers.
        scratch = text.toUtf8();
        value = scratch;
    }
    return true;
}

// Wider integers keep their low 32 bits, so 4294967297 reads as 1; a text such as "12" reads as
// 12, and one that is no number reads as 0.
bool ReadValue(const HalvikField &cell, qint32 &value)
{
    if (cell.kind == HalvikField::Kind::NoValue)
        value = 0;
    else if (cell.kind == HalvikField::Kind::Integer)
        value = qint32(cell.integer);
    else
        value = qint32(VariantOf(cell).toLongLong());
    return true;
}

bool ReadValue(const HalvikField &cell, FILETIME &value)
{
    if (cell.kind == HalvikField::Kind::NoValue) {
        value = DateNullMarker;
        return true;
    }
    if (cell.kind == HalvikField::Kind::Text)
        return ParseDateText(cell.bytes, value);
    // Other kinds are turned into text first, so one parser decides what counts as a date.
    return ParseDateText(VariantOf(cell).toString(), value);
}

bool ReadColumn(const IHalvikRecordset &row, int field, QString &value)
{
    return ReadField(row, field, value);
}

bool ReadColumn(const IHalvikRecordset &row, int field, qint32 &value)
{
    return ReadField(row, field, value);
}

bool ReadColumn(const IHalvikRecordset &row, int field, FILETIME &value)
{
    return ReadField(row, field, value);
}

} // namespace morvel
