#pragma once

#include "assessment_db/src/BoundedText.h"
#include "assessment_db/src/RecordTerms.h"
#include "assessment_db/src/TableSchema.h"

#include <QStringList>

namespace morvel {

namespace detail {

// Appends the terms of the set members (not the key) joined by separator; false when the text
// does not fit.
template <class Record>
bool AppendSetTerms(const Record &record, CBoundedText &text, QStringView separator)
{
    bool first = true;
    for (const Column<Record> &column : TableSchema<Record>::columns) {
        if (column.role == ColumnRole::Key)
            continue;
        const bool ok = std::visit(
            [&](auto member) {
                const auto &value = record.*member;
                if (!IsSet(value))
                    return true;
                if (!first && !text.Append(separator))
                    return false;
                first = false;
                return AppendTerm(text, QString::fromUtf16(column.name).toUpper(), value);
            },
            column.member);
        if (!ok)
            return false;
    }
    return !text.Failed();
}

} // namespace detail

// The SET list of a record: the terms of its set members joined by " , ". 1, or 0 when the text
// would exceed 1023 characters or a value holds a NUL.
template <class Record>
int BuildSetList(const Record &record, QString &text)
{
    CBoundedText bounded;
    if (!detail::AppendSetTerms(record, bounded, u" , "))
        return 0;
    text = bounded.Text();
    return 1;
}

// The WHERE clause of a filter record: " ID= n" alone when the ID is above 0, else the terms of
// its set members joined by " AND "; an empty text (every row) when nothing is set.
template <class Record>
int BuildWhereClause(const Record &filter, QString &text)
{
    CBoundedText bounded;
    if (filter.ID > 0) {
        if (!AppendTerm(bounded, QStringLiteral("ID"), filter.ID))
            return 0;
    } else if (!detail::AppendSetTerms(filter, bounded, u" AND ")) {
        return 0;
    }
    text = bounded.Text();
    return 1;
}

// The columns a select reads, in member order: every column but the long-binary ones.
template <class Record>
QStringList GetColumnList()
{
    QStringList names;
    for (const Column<Record> &column : TableSchema<Record>::columns) {
        if (column.role != ColumnRole::LongBinary)
            names.append(QString::fromUtf16(column.name));
    }
    return names;
}

template <class Record>
QString JoinColumnList()
{
    return GetColumnList<Record>().join(QStringLiteral(", "));
}

// A caller's WHERE condition, bounded like the texts Morvel composes itself.
int CopyWhereText(const char16_t *where, QString &text);

// "SELECT MAX(column) FROM table " and, for a non-empty where, "  WHERE where"; 0 when the table
// or the column is empty or the query exceeds 1023 characters.
int BuildMaxQuery(const QString &table, const QString &column, const QString &where, QString &query);

} // namespace morvel
