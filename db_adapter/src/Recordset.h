#pragma once

#include "db_adapter/include/Halvik.h"
#include "db_adapter/src/CellStore.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace halvik {

// A new value for one field of the current row, waiting for Update.
struct PendingValue
{
    QString field;
    QByteArray bytes;
};

// The recordset that Halvik hands out: every row of a statement read into memory.
class CRecordset final : public IHalvikRecordset
{
public:
    static CRecordset *Create();
    static void Release(IHalvikRecordset *recordset);
    // The recordset behind a pointer a caller handed in; null for anything Halvik did not create.
    static CRecordset *FromCaller(IHalvikRecordset *recordset);

    bool IsOpen() const override { return m_open; }
    int GetRecordCount() const override;
    bool IsEOF() const override;
    bool MoveFirst() override;
    bool MoveNext() override;
    int GetFieldCount() const override { return int(m_fields.size()); }
    QString GetFieldName(int index) const override;
    int FindField(const QString &name) const override;
    bool GetValue(int index, QVariant &value) const override;
    bool GetValue(const QString &name, QVariant &value) const override;
    bool GetField(int index, HalvikField &field) const override;
    bool SetBinaryValue(const QString &name, const QByteArray &bytes) override;
    bool Update() override;
    void Close() override;

    // Reads every row of an executed query; false (and closed) when the driver reports an error.
    bool Load(QSqlQuery &query);
    // Opens on the rows of a result: its field names and its values, row after row.
    void Open(const QStringList &fields, CCellStore &&values);
    // Where an Update goes: the connection, table and condition of the Select that opened it.
    void SetSource(const QString &handle, const QString &table, const QString &where);

private:
    CRecordset() = default;
    ~CRecordset() override = default;

    bool m_open = false;
    QStringList m_fields;
    CCellStore m_values; // row after row
    int m_rows = 0;
    int m_current = 0;
    QString m_handle, m_table, m_where;
    QList<PendingValue> m_pending;
};

} // namespace halvik
