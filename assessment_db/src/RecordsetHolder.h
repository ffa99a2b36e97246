#pragma once

#include "db_adapter/include/Halvik.h"

namespace morvel {

// A recordset of the adapter for the length of one operation: created on construction, closed
// and released on destruction.
class CRecordsetHolder
{
public:
    CRecordsetHolder() : m_recordset(CreateRecordset()) { }
    ~CRecordsetHolder()
    {
        if (m_recordset) {
            if (m_recordset->IsOpen())
                m_recordset->Close();
            ReleaseRecordset(m_recordset);
        }
    }
    CRecordsetHolder(const CRecordsetHolder &) = delete;
    CRecordsetHolder &operator=(const CRecordsetHolder &) = delete;

    IHalvikRecordset *Get() const { return m_recordset; }
    IHalvikRecordset *operator->() const { return m_recordset; }
    explicit operator bool() const { return m_recordset != nullptr; }

private:
    IHalvikRecordset *m_recordset;
};

} // namespace morvel
