/*
 * Puts statements with CDATE( ) dates into Oracle's form and runs them through COdbcBackend.
 * Tables go under the SA schema, selects lose their CDATE( ) wrappers, and inserts turn them into
 * to_date( ) and add an ID taken from NextId. Open has to succeed before BackupDB or ResumeDB,
 * which use the host and database names it stores.
 */
#include "db_adapter/src/Oracle.h"

#include "db_adapter/src/OdbcConnectText.h"
#include "db_adapter/src/Recordset.h"
#include "db_adapter/src/ServerBackup.h"
#include "db_adapter/src/SqlStatements.h"
#include "db_adapter/src/SqlText.h"

namespace halvik {

namespace {

// Expects a bare table name: "PATIENT" becomes "SA.PATIENT", and a name that already has the
// schema would get it twice.
QString SchemaTable(const QString &table)
{
    return QStringLiteral("SA.") + table;
}

QStringView WithoutTrailingBlanks(QStringView text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Schema step: the first word after the first FROM gets "SA." unless it names that schema.
QString AddSchema(const QString &statement)
{
    const qsizetype from = FindKeyword(statement, u"FROM");
    if (from < 0)
        return statement;
    const QStringView tail = QStringView(statement).mid(from + 4);
    QStringView word = tail;
    while (!word.isEmpty() && word.front().isSpace())
        word = word.mid(1);
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i].isSpace()) {
            word = word.left(i);
            break;
        }
    }
    const bool named = word.contains(u"SA.", Qt::CaseInsensitive);
    // The tail keeps its own leading blank. In "SELECT * FROM PATIENT" from is 9 and the tail is "
    // PATIENT", so the result is "SELECT * FROM SA. PATIENT".
    return statement.left(from) + (named ? QStringLiteral("FROM ") : QStringLiteral("FROM SA.")) + tail.toString();
}

// Date step for the text before a CDATE( ) wrapper: "column BETWEEN" becomes a comparison of the
// column's to_char text.
QString BetweenAsText(QStringView segment)
{
    const qsizetype between = FindKeyword(segment, u"BETWEEN");
    if (between < 0)
        return segment.toString();
    // The blanks before BETWEEN are cut first, so that the last blank left is the one in front of
    // the column name.
    const QStringView part = WithoutTrailingBlanks(segment.left(between));
    const qsizetype blank = part.lastIndexOf(u' ');
    if (blank < 0)
        return part.toString();
    // For "WHERE BORN BETWEEN " the part is "WHERE BORN" and blank is 5, which gives "WHERE
    // to_char( BORN,'yyyy-mm-dd hh24:mi:ss') between ". The column becomes text so that it can be
    // compared with the quoted dates left once the wrappers are stripped.
    return part.left(blank + 1).toString() + QStringLiteral("to_char(") + part.mid(blank).toString()
        + QStringLiteral(",'yyyy-mm-dd hh24:mi:ss') between ");
}

} // namespace

COracle::COracle(CDebugLog &monitorLog) : COdbcBackend(monitorLog)
{ }

QString COracle::ConnectText(const QString &driver, const QString &dataSource, const QString &user,
                             const QString &password)
{
    COdbcConnectText text;
    text.Driver(driver).Pair("DBQ", dataSource).Pair("UID", user).Secret("PWD", password);
    return text.Text();
}

QString COracle::MaintenanceConnectText(const QString &driver, const QString &host, const QString &dataSource,
                                        const QString &password)
{
    return ConnectText(driver, dataSource, host, password);
}

// A value that cannot be written makes the connect text empty, and the open fails. The names are
// stored only after success, so a failed attempt does not change them.
int COracle::Open(const QString &first, const QString &second, const QString &user, const QString &password)
{
    const QString dataSource = first + u'/' + second;
    const QString connectText = ConnectText(OracleDriverName(), dataSource, user, password);
    if (!FitsStatement(connectText) || !OpenConnection(connectText))
        return 0;
    m_database = second;
    m_host = first;
    return 1;
}

QString COracle::RewriteSelect(const QString &statement)
{
    return StripCDateWrappers(AddSchema(statement), BetweenAsText);
}

// Splits "column=value" terms into the two lists an insert needs. A comma is added to both lists
// only where the term ended at one, which keeps columns and values in step.
void COracle::TranslateValues(const QString &assignments, QString &columns, QString &values)
{
    columns.clear();
    values.clear();
    for (const AssignTerm &term : SplitAssignTerms(assignments)) {
        QString value = term.value;
        const qsizetype wrapper = FindKeyword(value, u"CDATE(");
        if (wrapper >= 0 && term.endsAtComma)
            value = WithoutTrailingBlanks(value).toString();
        // wrapper + 6 is the first character after "CDATE(". For "CDATE('2020-01-02 03:04:05')"
        // wrapper is 0 and close is 27, so the 21 characters between them, quotes included, go
        // into to_date( ). Without a wrapper or its closing parenthesis close is -1 and the value
        // stays as written.
        const qsizetype close = wrapper < 0 ? -1 : FindClosingParenthesis(value, wrapper + 6);
        if (close >= 0) {
            const QString inner = value.mid(wrapper + 6, close - wrapper - 6);
            value = value.left(wrapper) + QStringLiteral("to_date(%1,'yyyy-mm-dd hh24:mi:ss')").arg(inner)
                + value.mid(close + 1);
        }
        columns += term.column;
        values += value;
        if (term.endsAtComma) {
            columns += u',';
            values += u',';
        }
    }
}

// Gives the largest ID in the table plus one, or 0 when the select fails or yields no value. The
// recordset is closed and released on either path.
int COracle::NextId(const QString &table)
{
    CRecordset *rows = CRecordset::Create();
    int next = 0;
    QVariant largest;
    if (Select(QStringLiteral("SELECT MAX(%1) FROM %2 ").arg(QStringLiteral("ID"), SchemaTable(table)), *rows)
        && rows->GetValue(0, largest)) {
        // MAX over an empty table is one row holding null, so the first ID is 1; a largest ID of
        // 41 gives 42.
        next = largest.isNull() ? 1 : largest.toInt() + 1;
    }
    rows->Close();
    CRecordset::Release(rows);
    return next;
}

bool COracle::BuildInsertWithId(QString &out, const QString &table, const QString &assignments, int id)
{
    QString columns, values;
    TranslateValues(assignments, columns, values);
    // The id is passed as text so that all four arguments fit the one arg call that fills the
    // places in a single pass. With chained calls, a "%4" inside a value would be replaced as
    // well.
    const QString statement = QStringLiteral("Insert Into %1 (%2,ID) Values (%3,%4)")
                                  .arg(SchemaTable(table), columns, values, QString::number(id));
    // Cleared before the length check, so a statement that is too long leaves out empty and not
    // with an earlier text.
    out.clear();
    if (!FitsStatement(statement))
        return false;
    out = statement;
    return true;
}

// Building an insert already queries the database, because NextId runs a select, so it needs an
// open connection. An id of 0 or less stops it with out empty.
bool COracle::BuildInsert(QString &out, const QString &table, const QString &assignments)
{
    const int id = NextId(table);
    if (id <= 0) {
        out.clear();
        return false;
    }
    return BuildInsertWithId(out, table, assignments, id);
}

bool COracle::BuildSelect(QString &out, const QString &table, const QString &, const QString &where,
                          const QString &orderBy)
{
    // The column list is not used: every column is selected.
    return BuildAccessSelect(out, SchemaTable(table), QStringLiteral("*"), where, orderBy);
}

bool COracle::BuildUpdate(QString &out, const QString &table, const QString &assignments, const QString &where)
{
    return halvik::BuildUpdate(out, SchemaTable(table), assignments, where);
}

bool COracle::BuildDelete(QString &out, const QString &table, const QString &where)
{
    return BuildServerDelete(out, SchemaTable(table), where);
}

// A refused statement changes nothing here and its details are dropped. Only a dead connection is
// marked closed, after which further statements return 0 until a new Open.
void COracle::OnError(bool connectionLost, const QString &, const DriverError &, const QString &)
{
    if (connectionLost)
        MarkClosed();
}

int COracle::BackupDB(const QString &path)
{
    return Execute(BackupStatement(m_database, path));
}

// The argument carries both the file and a password. The restore gets a connect text built with
// that password and does not use the connection already open here.
int COracle::ResumeDB(const QString &argument)
{
    QString file, password;
    SplitRestoreArgument(argument, file, password);
    return RestoreDatabase(MaintenanceConnectText(OracleDriverName(), m_host, m_host + u'/' + m_database, password),
                           m_database, file);
}

} // namespace halvik
