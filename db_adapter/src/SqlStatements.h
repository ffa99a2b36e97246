#pragma once

#include <QList>
#include <QString>

// The statement forms that the adapter composes from its callers' fragments. Fragments are SQL
// text and go in as they stand; every builder fails (false, out emptied) when the statement would
// be longer than a statement may be.
namespace halvik {

// The longest statement the adapter composes, in UTF-16 code units.
constexpr qsizetype MaxStatementLength = 4095;

bool FitsStatement(const QString &text);

// One term of an assignment list: the text before its first "=" and the text after it (a term
// without "=" has no column and is all value), and whether a comma outside literals ends it.
struct AssignTerm
{
    QString column;
    QString value;
    bool endsAtComma = false;
};

// The terms of "column=value, column=value", split at the commas outside single-quoted literals;
// blanks stay where they stand. Nothing after a last comma makes no term.
QList<AssignTerm> SplitAssignTerms(const QString &assignments);

// The terms joined into a column list and a value list, each with a comma wherever its term
// ended at one.
void SplitAssignList(const QString &assignments, QString &columns, QString &values);

bool BuildAccessSelect(QString &out, const QString &table, const QString &columns, const QString &where,
                       const QString &orderBy);
bool BuildInsert(QString &out, const QString &table, const QString &assignments);
bool BuildUpdate(QString &out, const QString &table, const QString &assignments, const QString &where);
bool BuildAccessDelete(QString &out, const QString &table, const QString &where);
// The servers' form, "DELETE table", with the WHERE part.
bool BuildServerDelete(QString &out, const QString &table, const QString &where);
bool BuildCreateTable(QString &out, const QString &table, const QString &definitions);
// op: 0 ADD, 1 DROP, 2 ALTER; any other op fails.
bool BuildAlterTable(QString &out, qint16 op, const QString &table, const QString &definition);
bool BuildDropTable(QString &out, const QString &table);

// An identifier in double quotes with its double quotes doubled; false for a name holding NUL.
bool QuoteIdentifier(const QString &name, QString &out);

} // namespace halvik
