#pragma once

#include "db_adapter/include/Halvik.h"

#include <QString>
#include <QVariant>

// Helpers for the tests that call the adapter through its exported functions.
namespace testdb {

// A text as the exports take it, valid while the text lives.
inline const char16_t *T(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

// A recordset that is released when the test leaves its scope.
struct Rows
{
    IHalvikRecordset *rs = CreateRecordset();
    ~Rows() { ReleaseRecordset(rs); }
    IHalvikRecordset *operator->() const { return rs; }
    QVariant Value(const QString &name) const
    {
        QVariant value;
        return rs->GetValue(name, value) ? value : QVariant(QStringLiteral("<no field>"));
    }
};

} // namespace testdb
