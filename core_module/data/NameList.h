#pragma once

#include "core_module/data/MorvelTables.h"
#include "core_module/data/SqlLiteral.h"
#include "scale_model/include/OwningPtrVector.h"

#include <QStringList>

namespace core {

// The name column of each lookup table.
template <class Record>
struct NameColumn;

template <>
struct NameColumn<Ctable_career>
{
    static constexpr QString Ctable_career::*member = &Ctable_career::CareerName;
    static QString Name() { return QStringLiteral("CareerName"); }
};

template <>
struct NameColumn<Ctable_department>
{
    static constexpr QString Ctable_department::*member = &Ctable_department::DeptName;
    static QString Name() { return QStringLiteral("DeptName"); }
};

template <>
struct NameColumn<Ctable_doctor>
{
    static constexpr QString Ctable_doctor::*member = &Ctable_doctor::DoctorName;
    static QString Name() { return QStringLiteral("DoctorName"); }
};

// One lookup list of names (careers, departments or doctors) kept in memory beside its table.
// Changes go to the database first; the list follows only what the database took. Names compare
// exactly.
template <class Record>
class CNameList
{
public:
    // Replaces the list by the table's rows (name and ID); a failed selection leaves it empty and
    // gives false.
    bool Load()
    {
        m_rows.DeleteAll();
        CSelection<Record> rows{QString()};
        if (!rows.Succeeded())
            return false;
        for (int i = 0; i < rows.Count(); ++i) {
            auto *row = new Record;
            row->*NameColumn<Record>::member = rows.Row(i).*NameColumn<Record>::member;
            row->ID = rows.Row(i).ID;
            m_rows.Append(row);
        }
        return true;
    }

    // Adds the name unless it is listed already (true without writing then).
    bool Add(const QString &name)
    {
        if (name.isEmpty())
            return false;
        if (Contains(name))
            return true;
        Record row;
        row.*NameColumn<Record>::member = name;
        if (!MorvelTable<Record>::AddRec(&row))
            return false;
        auto *entry = new Record;
        entry->*NameColumn<Record>::member = name;
        m_rows.Append(entry);
        return true;
    }

    // Deletes every row of that name from the table and, once that succeeded, every entry of it
    // from the list.
    bool Delete(const QString &name)
    {
        if (name.isEmpty())
            return false;
        const auto where = SqlEqualsCondition({{NameColumn<Record>::Name(), name}});
        if (!where || !MorvelTable<Record>::DelRec_Ex(Utf16(*where)))
            return false;
        for (int i = m_rows.GetCount() - 1; i >= 0; --i) {
            if (m_rows[i]->*NameColumn<Record>::member == name)
                delete m_rows.Erase(i);
        }
        return true;
    }

    // Appends the names in list order.
    void GetNames(QStringList &names) const
    {
        for (const Record *row : m_rows)
            names.append(row->*NameColumn<Record>::member);
    }

    const COwningPtrVector<Record> &Rows() const { return m_rows; }

private:
    bool Contains(const QString &name) const
    {
        for (const Record *row : m_rows) {
            if (row->*NameColumn<Record>::member == name)
                return true;
        }
        return false;
    }

    COwningPtrVector<Record> m_rows;
};

} // namespace core
