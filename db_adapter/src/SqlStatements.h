#pragma once

#include <QString>

// The statement forms that the adapter composes from its callers' fragments. Fragments are SQL
// text and go in as they stand; every builder fails (false, out emptied) when the statement would
// be longer than a statement may be.
namespace halvik {

// The longest statement the adapter composes, in UTF-16 code units.
constexpr qsizetype MaxStatementLength = 4095;

bool FitsStatement(const QString &text);

// Splits "column=value, column=value" at the commas outside single-quoted literals into a column
// list and a value list, each term at its first "="; blanks stay where they stand.
void SplitAssignList(const QString &assignments, QString &columns, QString &values);

bool BuildAccessSelect(QString &out, const QString &table, const QString &columns, const QString &where,
                       const QString &orderBy);
bool BuildInsert(QString &out, const QString &table, const QString &assignments);
bool BuildUpdate(QString &out, const QString &table, const QString &assignments, const QString &where);
bool BuildAccessDelete(QString &out, const QString &table, const QString &where);
bool BuildCreateTable(QString &out, const QString &table, const QString &definitions);
// op: 0 ADD, 1 DROP, 2 ALTER; any other op fails.
bool BuildAlterTable(QString &out, qint16 op, const QString &table, const QString &definition);
bool BuildDropTable(QString &out, const QString &table);

// An identifier in double quotes with its double quotes doubled; false for a name holding NUL.
bool QuoteIdentifier(const QString &name, QString &out);

} // namespace halvik
