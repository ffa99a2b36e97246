/*
 * Holds the whole result of a statement in memory and lets a caller walk it row by row. Create
 * registers the object in a process-wide set, and FromCaller checks pointers from callers against
 * that set. Load or Open fills the cells and SetSource then names the table, in that order,
 * because filling starts with Close, which wipes the source. New bytes wait in m_pending until
 * Update writes them through the connection and then into the cells; moving to another row drops
 * them.
 */
#include "db_adapter/src/Recordset.h"

#include "db_adapter/src/AdoDB.h"
#include "db_adapter/src/ConnectionTable.h"

#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace halvik {

namespace {

QSet<const IHalvikRecordset *> &LiveRecordsets()
{
    static QSet<const IHalvikRecordset *> live;
    return live;
}

// Values as every kind hands them out: integers as qlonglong, and a date and time as the text
// "YYYY-MM-DD HH:MM:SS" that the Access kind stores.
QVariant Uniform(QVariant value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A date without a time gets midnight, so 5 March 2024 becomes "2024-03-05 00:00:00", the same
    // form as a date and time.
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    default:
        return value;
    }
}

} // namespace

CRecordset *CRecordset::Create()
{
    auto *recordset = new CRecordset;
    LiveRecordsets().insert(recordset);
    return recordset;
}

void CRecordset::Release(IHalvikRecordset *recordset)
{
    CRecordset *own = FromCaller(recordset);
    if (!own)
        return;
    LiveRecordsets().remove(own);
    delete own;
}

CRecordset *CRecordset::FromCaller(IHalvikRecordset *recordset)
{
    // The lookup compares addresses and does not read through the pointer; null is not in the set.
    // The cast is valid because Create fills the set with CRecordset objects.
    return LiveRecordsets().contains(recordset) ? static_cast<CRecordset *>(recordset) : nullptr;
}

int CRecordset::GetRecordCount() const
{
    return m_open ? m_rows : 0;
}

bool CRecordset::IsEOF() const
{
    return !m_open || m_current >= m_rows;
}

bool CRecordset::MoveFirst()
{
    m_pending.clear();
    m_current = 0;
    return !IsEOF();
}

bool CRecordset::MoveNext()
{
    if (IsEOF())
        return false;
    // The waiting values belong to the row being left. From the last row the step reaches m_rows,
    // the end position, and the result is false.
    m_pending.clear();
    ++m_current;
    return !IsEOF();
}

QString CRecordset::GetFieldName(int index) const
{
    return index >= 0 && index < m_fields.size() ? m_fields.at(index) : QString();
}

int CRecordset::FindField(const QString &name) const
{
    if (name.contains(QChar(u'\0')))
        return -1;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool CRecordset::GetValue(int index, QVariant &value) const
{
    if (IsEOF() || index < 0 || index >= m_fields.size())
        return false;
    // Cells lie row after row: with 5 fields, row 2 and index 3 give cell 13. Widening before the
    // multiplication keeps a large result from overflowing int.
    m_values.Read(qsizetype(m_current) * m_fields.size() + index, value);
    return true;
}

bool CRecordset::GetField(int index, HalvikField &field) const
{
    if (IsEOF() || index < 0 || index >= m_fields.size())
        return false;
    m_values.View(qsizetype(m_current) * m_fields.size() + index, field);
    return true;
}

bool CRecordset::GetValue(const QString &name, QVariant &value) const
{
    // An unknown name gives index -1, which the other overload refuses.
    return GetValue(FindField(name), value);
}

bool CRecordset::SetBinaryValue(const QString &name, const QByteArray &bytes)
{
    const int index = FindField(name);
    if (IsEOF() || index < 0 || m_table.isEmpty())
        return false;
    for (PendingValue &pending : m_pending) {
        // Entries carry the recordset's own spelling of the name, so setting "photo" and then
        // "PHOTO" replaces one entry instead of assigning the column twice.
        if (pending.field == m_fields.at(index)) {
            pending.bytes = bytes;
            return true;
        }
    }
    m_pending.append({m_fields.at(index), bytes});
    return true;
}

bool CRecordset::Update()
{
    if (IsEOF() || m_table.isEmpty())
        return false;
    if (m_pending.isEmpty())
        return true;
    CAdoDB *connection = CConnectionTable::Instance().Find(m_handle);
    // The list is emptied before the write, so after a failure the values must be set again.
    const QList<PendingValue> pending = std::exchange(m_pending, {});
    if (!connection || !connection->UpdateRow(m_table, m_where, pending))
        return false;
    for (const PendingValue &value : pending) {
        m_values.SetBytes(qsizetype(m_current) * m_fields.size() + FindField(value.field), value.bytes);
    }
    return true;
}

void CRecordset::Close()
{
    m_open = false;
    m_fields.clear();
    m_values.Clear();
    m_rows = 0;
    m_current = 0;
    m_handle.clear();
    m_table.clear();
    m_where.clear();
    m_pending.clear();
}

void CRecordset::Open(const QStringList &fields, CCellStore &&values)
{
    Close();
    m_fields = fields;
    m_values = std::move(values);
    // 12 values over 4 fields make 3 rows; a result without fields has none, which also avoids a
    // division by zero.
    m_rows = m_fields.isEmpty() ? 0 : int(m_values.Count() / m_fields.size());
    m_open = true;
}

bool CRecordset::Load(QSqlQuery &query)
{
    Close();
    QStringList fields;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        fields.append(record.fieldName(i));
    CCellStore values;
    while (query.next()) {
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant value = query.value(i);
            // Null is tested first, since converting a null integer would turn it into 0.
            values.AppendValue(value.isNull() ? QVariant() : Uniform(value));
        }
    }
    // next() returns false both at the end and on an error, so the error is checked before the
    // rows are accepted.
    if (query.lastError().isValid())
        return false;
    Open(fields, std::move(values));
    return true;
}

void CRecordset::SetSource(const QString &handle, const QString &table, const QString &where)
{
    m_handle = handle;
    m_table = table;
    m_where = where;
}

} // namespace halvik
