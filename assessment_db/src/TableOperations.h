/*
 * Runs the inserts, deletes, updates, selects and maximum queries of a table, with its names taken
 * from TableSchema. Filter records become conditions through BuildWhereClause, while the _Ex forms
 * take the condition as text. Both select forms end in SelectInto and both maximum forms in MaxOf.
 * Selected records are heap objects that the list only points to, so the caller frees them with
 * CleanList.
 */
#pragma once

// The ten operations every table offers, written once for any record class. Each composes its
// SET list, WHERE clause or query first (a text that cannot be composed fails the operation with
// 0 before the adapter is called) and then hands it to the adapter on Morvel's connection.

#include "assessment_db/src/MorvelConnection.h"
#include "assessment_db/src/RecordReader.h"
#include "assessment_db/src/RecordsetHolder.h"
#include "assessment_db/src/TableTexts.h"
#include "assessment_db/src/Utf16Text.h"

#include "db_adapter/include/Halvik.h"

#include <memory>

namespace morvel {

template <class Record>
struct TableOperations
{
    static const char16_t *Table() { return TableSchema<Record>::name; }
    static const char16_t *Handle() { return CMorvelConnection::Instance().Handle(); }

    static int AddRec(const Record *record)
    {
        QString set;
        if (!record || !BuildSetList(*record, set))
            return 0;
        return IntoRec(Handle(), Table(), Utf16(set));
    }

    static int DelRec(const Record *filter)
    {
        QString where;
        // A filter with ID 7 gives " ID= 7" and its other members are ignored; a filter with
        // nothing set gives an empty condition, which covers every row.
        if (!filter || !BuildWhereClause(*filter, where))
            return 0;
        return DeleteRec(Handle(), Table(), Utf16(where));
    }

    static int DelRec_Ex(const char16_t *where)
    {
        QString copy;
        if (!where || !CopyWhereText(where, copy))
            return 0;
        return DeleteRec(Handle(), Table(), Utf16(copy));
    }

    static int UpdateRec(const Record *values, const Record *filter)
    {
        QString set, where;
        if (!values || !filter || !BuildSetList(*values, set) || !BuildWhereClause(*filter, where))
            return 0;
        // The leading :: reaches the adapter's function; without it the name would resolve to this
        // struct's own two-parameter UpdateRec.
        return ::UpdateRec(Handle(), Table(), Utf16(set), Utf16(where));
    }

    static int UpdateRec_Ex(const Record *values, const char16_t *where)
    {
        QString set, copy;
        if (!values || !where || !BuildSetList(*values, set) || !CopyWhereText(where, copy))
            return 0;
        return ::UpdateRec(Handle(), Table(), Utf16(set), Utf16(copy));
    }

    static int SelectRec(const Record *filter, const char16_t *orderBy, CObArray *list)
    {
        QString where;
        if (!filter || !list || !BuildWhereClause(*filter, where))
            return 0;
        return SelectInto(where, orderBy, *list);
    }

    static int SelectRec_Ex(const char16_t *where, const char16_t *orderBy, CObArray *list)
    {
        QString copy;
        if (!where || !list || !CopyWhereText(where, copy))
            return 0;
        return SelectInto(copy, orderBy, *list);
    }

    static int Max(const char16_t *column, const Record *filter, qint32 *out)
    {
        QString where;
        if (!filter || !out || !BuildWhereClause(*filter, where))
            return 0;
        return MaxOf(column, where, out);
    }

    static int Max_Ex(const char16_t *column, const char16_t *where, qint32 *out)
    {
        if (!out)
            return 0;
        // A null where means no condition here, unlike in the other _Ex forms, which return 0 for
        // it. The length limit is applied later, when BuildMaxQuery composes the whole query.
        return MaxOf(column, where ? QString::fromUtf16(where) : QString(), out);
    }

    static void CleanList(CObArray *list)
    {
        if (!list)
            return;
        // Deletes the records first, then assigns an empty list so that no pointer to a deleted
        // record stays behind.
        for (CObject *record : std::as_const(*list))
            delete record;
        *list = CObArray();
    }

private:
    // Appends one new record per row, after what the list already holds.
    static int SelectInto(const QString &where, const char16_t *orderBy, CObArray &list)
    {
        // The holder closes and releases the recordset on every return path below.
        CRecordsetHolder rows;
        if (!rows)
            return 0;
        const QString columns = JoinColumnList<Record>();
        const int result = Select(Handle(), Table(), Utf16(columns), Utf16(where), orderBy, rows.Get());
        if (!result)
            return 0;
        const int count = rows->GetRecordCount();
        // An empty result skips the move and still succeeds, leaving the list's contents as they
        // were.
        if (count > 0 && !rows->MoveFirst())
            return 0;
        // Made only after the select, because its constructor looks up the fields by name in the
        // opened recordset.
        const CRecordReader<Record> reader(*rows.Get());
        list.reserve(list.size() + count);
        for (int i = 0; i < count; ++i) {
            // The unique_ptr frees the record if reading it fails. Records appended before a
            // failure stay in the list, so it may need CleanList even after a 0.
            auto record = std::make_unique<Record>();
            if (!reader.Read(*record))
                return 0;
            list.append(record.release());
            // Moves only between rows: three rows take two moves, so the cursor is not pushed past
            // the last one.
            if (i < count - 1 && !rows->MoveNext())
                return 0;
        }
        list.squeeze();
        return result;
    }

    static int MaxOf(const char16_t *column, const QString &where, qint32 *out)
    {
        QString query;
        if (!BuildMaxQuery(QString::fromUtf16(Table()), column ? QString::fromUtf16(column) : QString(), where, query))
            return 0;
        CRecordsetHolder rows;
        if (!rows)
            return 0;
        const int result = Select_Ex(Handle(), Utf16(query), rows.Get());
        if (!result)
            return 0;
        // Stays invalid when the result has no row, and *out then becomes 0, so the caller cannot
        // tell a maximum of 0 from no maximum. On a failure *out is left unchanged.
        QVariant value;
        if (rows->GetRecordCount() > 0 && (!rows->MoveFirst() || !rows->GetValue(0, value)))
            return 0;
        *out = value.isValid() ? qint32(value.toLongLong()) : 0;
        return result;
    }
};

} // namespace morvel
