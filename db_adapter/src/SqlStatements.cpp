/*
 * Puts the callers' SQL fragments together into whole statements. Each builder fills a fixed form,
 * adds the optional WHERE and ORDER BY parts where its form has them, and passes the text to
 * Finish, which applies the length limit and sets the result. An insert first has its assignment
 * list split into columns and values. Fragments are not checked or quoted here; QuoteIdentifier is
 * there for callers that need a quoted name.
 */
#include "db_adapter/src/SqlStatements.h"

namespace halvik {

bool FitsStatement(const QString &text)
{
    // The limit is inclusive: 4095 units fit, 4096 do not. A character outside the basic plane
    // counts as two.
    return text.size() <= MaxStatementLength;
}

namespace {

bool Finish(QString &out, QString statement)
{
    if (!FitsStatement(statement)) {
        // An emptied result keeps a caller from running a cut or earlier statement after a
        // failure.
        out.clear();
        return false;
    }
    out = std::move(statement);
    return true;
}

void AppendWhere(QString &statement, const QString &where)
{
    // An empty condition leaves WHERE out, so an update or delete then addresses all rows of the
    // table.
    if (!where.isEmpty())
        statement += QStringLiteral(" WHERE ") + where;
}

void AppendOrderBy(QString &statement, const QString &orderBy)
{
    if (!orderBy.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + orderBy;
}

AssignTerm SplitTerm(QStringView term, bool endsAtComma)
{
    // The first "=" divides the term, so "a=b=c" is column a with value "b=c". Blanks are kept: "
    // b=2" has the column " b".
    const qsizetype equals = term.indexOf(u'=');
    if (equals < 0)
        return {QString(), term.toString(), endsAtComma};
    return {term.left(equals).toString(), term.mid(equals + 1).toString(), endsAtComma};
}

} // namespace

QList<AssignTerm> SplitAssignTerms(const QString &assignments)
{
    // "a=1,b='x,y'" gives a with 1, ended by a comma, and b with 'x,y', not ended by one. Only
    // quotes are tracked, so a comma between parentheses also ends a term.
    QList<AssignTerm> terms;
    bool insideLiteral = false;
    qsizetype termStart = 0;
    for (qsizetype i = 0; i < assignments.size(); ++i) {
        const QChar c = assignments.at(i);
        // A doubled quote inside a literal leaves and re-enters it, so it never ends the literal.
        if (c == u'\'') {
            insideLiteral = !insideLiteral;
        } else if (c == u',' && !insideLiteral) {
            terms.append(SplitTerm(QStringView(assignments).mid(termStart, i - termStart), true));
            termStart = i + 1;
        }
    }
    // After "a=1," termStart equals the size and no empty term is added; the comma is still
    // recorded in the term before it. An empty list gives no terms.
    if (termStart < assignments.size())
        terms.append(SplitTerm(QStringView(assignments).mid(termStart), false));
    return terms;
}

void SplitAssignList(const QString &assignments, QString &columns, QString &values)
{
    // Both results are cleared before the list is read, so neither may be the same string as
    // assignments.
    columns.clear();
    values.clear();
    for (const AssignTerm &term : SplitAssignTerms(assignments)) {
        columns += term.column;
        values += term.value;
        // "a=1,b=2" yields "a,b" and "1,2". The comma follows the flag, not the position, so one
        // at the end of the list appears in both results.
        if (term.endsAtComma) {
            columns += u',';
            values += u',';
        }
    }
}

bool BuildAccessSelect(QString &out, const QString &table, const QString &columns, const QString &where,
                       const QString &orderBy)
{
    // Passing the fragments in one arg call replaces the markers in a single pass, so a "%2"
    // inside the table or column text stays as it is. Chained calls would replace it.
    QString statement = QStringLiteral("SELECT %1 FROM %2").arg(columns, table);
    AppendWhere(statement, where);
    AppendOrderBy(statement, orderBy);
    return Finish(out, std::move(statement));
}

bool BuildInsert(QString &out, const QString &table, const QString &assignments)
{
    QString columns, values;
    SplitAssignList(assignments, columns, values);
    return Finish(out, QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, columns, values));
}

bool BuildUpdate(QString &out, const QString &table, const QString &assignments, const QString &where)
{
    QString statement = QStringLiteral("UPDATE %1 SET %2 ").arg(table, assignments);
    AppendWhere(statement, where);
    return Finish(out, std::move(statement));
}

bool BuildAccessDelete(QString &out, const QString &table, const QString &where)
{
    QString statement = QStringLiteral("DELETE FROM %1").arg(table);
    AppendWhere(statement, where);
    return Finish(out, std::move(statement));
}

bool BuildServerDelete(QString &out, const QString &table, const QString &where)
{
    QString statement = QStringLiteral("DELETE %1").arg(table);
    AppendWhere(statement, where);
    return Finish(out, std::move(statement));
}

bool BuildCreateTable(QString &out, const QString &table, const QString &definitions)
{
    return Finish(out, QStringLiteral("Create Table %1 ( %2 )").arg(table, definitions));
}

bool BuildAlterTable(QString &out, qint16 op, const QString &table, const QString &definition)
{
    static const char *const words[] = {"ADD", "DROP", "ALTER"};
    // The range is checked before op is used as an index into words. Op 1 with table T and
    // definition "COLUMN c" gives "ALTER Table T DROP COLUMN c".
    if (op < 0 || op > 2) {
        out.clear();
        return false;
    }
    return Finish(out, QStringLiteral("ALTER Table %1 %2 %3").arg(table, QLatin1String(words[op]), definition));
}

bool BuildDropTable(QString &out, const QString &table)
{
    return Finish(out, QStringLiteral("DROP Table %1").arg(table));
}

bool QuoteIdentifier(const QString &name, QString &out)
{
    // On this failure out keeps its old content, unlike in the builders above, so the result must
    // be tested before out is used.
    if (name.contains(QChar(u'\0')))
        return false;
    QString doubled = name;
    // The name a"b becomes "a""b", so a quote in the name does not end the identifier.
    doubled.replace(u'"', QStringLiteral("\"\""));
    out = u'"' + doubled + u'"';
    return true;
}

} // namespace halvik
