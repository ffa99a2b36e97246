#include "RecordReader.h"

#include <QVariant>

namespace morvel {

bool ReadColumn(const IHalvikRecordset &row, const QString &name, QString &value)
{
    QVariant field;
    if (!row.GetValue(name, field))
        return false;
    value = field.isValid() ? field.toString() : QStringLiteral("");
    return true;
}

bool ReadColumn(const IHalvikRecordset &row, const QString &name, qint32 &value)
{
    QVariant field;
    if (!row.GetValue(name, field))
        return false;
    value = field.isValid() ? qint32(field.toLongLong()) : 0;
    return true;
}

bool ReadColumn(const IHalvikRecordset &row, const QString &name, FILETIME &value)
{
    QVariant field;
    if (!row.GetValue(name, field))
        return false;
    if (!field.isValid()) {
        value = DateNullMarker;
        return true;
    }
    return ParseDateText(field.toString(), value);
}

} // namespace morvel
