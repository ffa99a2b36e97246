#pragma once

#include "assessment_db/include/Morvel.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace core {

// Morvel's exports of one table, picked by record class, and a selection that hands its rows
// back to Morvel when it goes. Each table lists its rows in one order: a patient's records in
// the order they were made (by ID), so that the last one listed is the newest; the other
// tables in the database's order.

template <class Record>
struct MorvelTable;

#define CORE_MORVEL_TABLE(Record, table, order)                                                                        \
    template <>                                                                                                        \
    struct MorvelTable<Record>                                                                                         \
    {                                                                                                                  \
        static int AddRec(const Record *row) { return table##AddRec(row); }                                            \
        static int DelRec_Ex(const char16_t *where) { return table##DelRec_Ex(where); }                                \
        static int UpdateRec_Ex(const Record *row, const char16_t *where) { return table##UpdateRec_Ex(row, where); }  \
        static int SelectRec_Ex(const char16_t *where, CObArray *list)                                                 \
        {                                                                                                              \
            return table##SelectRec_Ex(where, order, list);                                                            \
        }                                                                                                              \
        static void CleanList(CObArray *list) { table##CleanList(list); }                                              \
    };

CORE_MORVEL_TABLE(Ctable_career, table_career, u"")
CORE_MORVEL_TABLE(Ctable_department, table_department, u"")
CORE_MORVEL_TABLE(Ctable_doctor, table_doctor, u"")
CORE_MORVEL_TABLE(Ctable_patient, table_patient, u"")
CORE_MORVEL_TABLE(Ctable_medicalrecord, table_medicalrecord, u"ID")

#undef CORE_MORVEL_TABLE

// A text as the zero-terminated UTF-16 that Morvel takes.
inline const char16_t *Utf16(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

// The rows of one table that a WHERE condition selects (an empty condition selects all), in the
// table's order. The rows belong to Morvel and go back to it with the selection.
template <class Record>
class CSelection
{
public:
    explicit CSelection(const QString &where)
        : m_succeeded(MorvelTable<Record>::SelectRec_Ex(Utf16(where), &m_rows) != 0)
    { }
    ~CSelection() { MorvelTable<Record>::CleanList(&m_rows); }
    CSelection(const CSelection &) = delete;
    CSelection &operator=(const CSelection &) = delete;

    bool Succeeded() const { return m_succeeded; }
    int Count() const { return int(m_rows.size()); }
    const Record &Row(int index) const { return *static_cast<const Record *>(m_rows[index]); }

private:
    CObArray m_rows;
    bool m_succeeded;
};

// One text column of every row that a WHERE condition selects, in the table's order; nothing
// when the select fails.
template <class Record>
std::optional<QStringList> SelectNames(const QString &where, QString Record::*name)
{
    CSelection<Record> rows(where);
    if (!rows.Succeeded())
        return std::nullopt;
    QStringList names;
    for (int i = 0; i < rows.Count(); ++i)
        names.append(rows.Row(i).*name);
    return names;
}

} // namespace core
