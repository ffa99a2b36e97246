// The statement and connect texts of the SQL Server and Oracle kinds, as tables of input and
// expected text.

#include "db_adapter/src/DebugLog.h"
#include "db_adapter/src/Oracle.h"
#include "db_adapter/src/ServerBackup.h"
#include "db_adapter/src/SqlServer.h"

#include <QTest>

using namespace halvik;

// Compares the texts that CSQL, COracle and the backup helpers compose with expected strings, so
// no server is needed. Most slots come in pairs: Qt Test runs the _data slot first to fill a
// table, then calls the slot of the same name once per row, which fetches the columns by name. The
// two form tests and the backup test call the builders directly and reuse one output string from
// step to step. Comparison is character for character, so a builder that changes a single blank
// fails here.
class TestHalvikServerStatements : public QObject
{
    Q_OBJECT

private slots:
    void stripCDate_data();
    void stripCDate();
    void sqlServerForms();
    void oracleRewrite_data();
    void oracleRewrite();
    void oracleTranslateValues_data();
    void oracleTranslateValues();
    void oracleForms();
    void backupAndRestoreStatements();
    void restoreArgument_data();
    void restoreArgument();
    void connectTexts_data();
    void connectTexts();

private:
    // The form tests hand this log to their local CSQL and COracle objects; as a member it
    // outlives them.
    CDebugLog m_log;
};

void TestHalvikServerStatements::stripCDate_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("stripped");

    // Only the wrapper goes. The doubled blanks around SET and WHERE, which BuildUpdate produces,
    // must survive.
    QTest::newRow("update with a date") << "UPDATE t SET  BIRTHDAY=cdate('1990-05-01 08:09:10')  WHERE  ID= 7"
                                        << "UPDATE t SET  BIRTHDAY='1990-05-01 08:09:10'  WHERE  ID= 7";
    // The search ignores case and goes on after the first hit.
    QTest::newRow("two wrappers, mixed case")
        << "SELECT * FROM t WHERE D BETWEEN CDate('2020-01-01 00:00:00') AND cDATE('2020-12-31 23:59:59')"
        << "SELECT * FROM t WHERE D BETWEEN '2020-01-01 00:00:00' AND '2020-12-31 23:59:59'";
    QTest::newRow("no wrapper") << "SELECT 1"
                                << "SELECT 1";
    // With no closing parenthesis to drop, only the opening "cdate(" is removed and the rest of
    // the statement is kept.
    QTest::newRow("never closed") << "SELECT cdate('x' FROM t"
                                  << "SELECT 'x' FROM t";
    // Text inside literals is data and longer names are other names: both stay as written.
    QTest::newRow("inside a literal") << "Insert Into t ( NOTE) Values ('see cdate(x)')"
                                      << "Insert Into t ( NOTE) Values ('see cdate(x)')";
    QTest::newRow("part of a longer name") << "SELECT MYCDATE(D) FROM t"
                                           << "SELECT MYCDATE(D) FROM t";
    // The parenthesis to drop is the one after the literal. Taking the first one found would cut
    // 'a)b' apart.
    QTest::newRow("parenthesis inside the date literal") << "SELECT cdate('a)b') FROM t"
                                                         << "SELECT 'a)b' FROM t";
}

void TestHalvikServerStatements::stripCDate()
{
    QFETCH(QString, statement);
    QFETCH(QString, stripped);
    QCOMPARE(CSQL::StripCDate(statement), stripped);
}

void TestHalvikServerStatements::sqlServerForms()
{
    CSQL sql(m_log);
    QString out;
    // The column list is ignored.
    QVERIFY(
        sql.BuildSelect(out, QStringLiteral("table_career"), QStringLiteral("CAREERNAME, ID"), QString(), QString()));
    QCOMPARE(out, QStringLiteral("SELECT * FROM table_career"));
    // Fragments go in as given: the condition's own leading blank follows the one after WHERE,
    // hence two blanks.
    QVERIFY(
        sql.BuildSelect(out, QStringLiteral("t"), QStringLiteral("a"), QStringLiteral(" ID= 1"), QStringLiteral("ID")));
    QCOMPARE(out, QStringLiteral("SELECT * FROM t WHERE  ID= 1 ORDER BY ID"));
    // An empty condition leaves out the whole WHERE clause, so the statement addresses every row
    // of the table.
    QVERIFY(sql.BuildDelete(out, QStringLiteral("t"), QString()));
    QCOMPARE(out, QStringLiteral("DELETE t"));
    QVERIFY(sql.BuildDelete(out, QStringLiteral("t"), QStringLiteral(" ID= 1")));
    QCOMPARE(out, QStringLiteral("DELETE t WHERE  ID= 1"));
    // Insert and update are the shared forms.
    QVERIFY(sql.BuildInsert(out, QStringLiteral("t"), QStringLiteral(" NAME='a,b' , SEX= 1")));
    QCOMPARE(out, QStringLiteral("Insert Into t ( NAME, SEX) Values ('a,b' , 1)"));
    QVERIFY(sql.BuildUpdate(out, QStringLiteral("t"), QStringLiteral(" NAME='x'"), QStringLiteral(" ID= 7")));
    QCOMPARE(out, QStringLiteral("UPDATE t SET  NAME='x'  WHERE  ID= 7"));
}

void TestHalvikServerStatements::oracleRewrite_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("rewritten");

    // The insertion goes directly behind FROM, in front of the blank already there. With a schema
    // present it is one blank, giving "FROM" + " " + " SA.table_career".
    QTest::newRow("schema already named: two blanks") << "SELECT * FROM SA.table_career"
                                                      << "SELECT * FROM  SA.table_career";
    // Here the insertion is " SA.", so the original blank ends up between the schema and the table
    // name.
    QTest::newRow("schema added before the blank") << "SELECT NAME FROM table_doctor WHERE ID=1"
                                                   << "SELECT NAME FROM SA. table_doctor WHERE ID=1";
    // The keyword is found in any case but written back as FROM; the rest, such as "select" and
    // "sa", keeps its case.
    QTest::newRow("lower-case schema counts") << "select * from sa.t"
                                              << "select * FROM  sa.t";
    // Without a FROM nothing is inserted, and the trailing blank that BuildUpdate leaves is kept.
    QTest::newRow("no FROM") << "UPDATE SA.t SET A=1 "
                             << "UPDATE SA.t SET A=1 ";
    // The column is turned into text so that it can be compared with the two bare literals. The
    // format runs from year down to second, so text order equals time order. The blank before
    // CREATED moves inside to_char along with the name.
    QTest::newRow("between two wrappers")
        << "SELECT * FROM SA.t WHERE  CREATED BETWEEN cdate('2020-01-01 00:00:00') AND cdate('2020-12-31 23:59:59')"
        << "SELECT * FROM  SA.t WHERE  to_char( CREATED,'yyyy-mm-dd hh24:mi:ss') between '2020-01-01 00:00:00' AND "
           "'2020-12-31 23:59:59'";
    // Outside a BETWEEN the wrapper is just removed, leaving the bare literal.
    QTest::newRow("other wrapper stripped") << "UPDATE SA.t SET  D=cdate('2020-01-01 00:00:00') "
                                            << "UPDATE SA.t SET  D='2020-01-01 00:00:00' ";
    QTest::newRow("between without a blank before the column") << "X BETWEEN cdate('a') AND cdate('b')"
                                                               << "X'a' AND 'b'";
    // FROM inside a literal or inside a longer name is no keyword.
    QTest::newRow("FROM inside a literal") << "Insert Into SA.t ( NOTE,ID) Values ('from here',1)"
                                           << "Insert Into SA.t ( NOTE,ID) Values ('from here',1)";
    // Only the second, free-standing FROM gets the schema; the one that ends DATEFROM does not.
    QTest::newRow("FROM inside a name") << "SELECT DATEFROM FROM t"
                                        << "SELECT DATEFROM FROM SA. t";
}

void TestHalvikServerStatements::oracleRewrite()
{
    QFETCH(QString, statement);
    QFETCH(QString, rewritten);
    QCOMPARE(COracle::RewriteSelect(statement), rewritten);
}

void TestHalvikServerStatements::oracleTranslateValues_data()
{
    QTest::addColumn<QString>("assignments");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("values");

    // The blank between a date term and its comma is swallowed, while the one after '教师' stays.
    QTest::newRow("date term before a comma, with a blank")
        << " NAME='教师' , CREATED=cdate('2020-01-02 03:04:05') , SEX= 1"
        << " NAME, CREATED, SEX"
        << "'教师' ,to_date('2020-01-02 03:04:05','yyyy-mm-dd hh24:mi:ss'), 1";
    // A term at the end has no comma after it, and the wrapper is recognised in mixed case as
    // well.
    QTest::newRow("date term last") << "A=1,D=CDate('2020-01-02 03:04:05')"
                                    << "A,D"
                                    << "1,to_date('2020-01-02 03:04:05','yyyy-mm-dd hh24:mi:ss')";
    // Finding the wrapper in any case must not change the case of the stored text.
    QTest::newRow("lower-case text kept") << " NAME='abc'"
                                          << " NAME"
                                          << "'abc'";
    // A cdate inside quotes is data, so it does not become a to_date.
    QTest::newRow("cdate inside a text") << " NOTE='cdate(x)'"
                                         << " NOTE"
                                         << "'cdate(x)'";
}

void TestHalvikServerStatements::oracleTranslateValues()
{
    QFETCH(QString, assignments);
    QFETCH(QString, columns);
    QFETCH(QString, values);
    QString gotColumns, gotValues;
    COracle::TranslateValues(assignments, gotColumns, gotValues);
    QCOMPARE(gotColumns, columns);
    QCOMPARE(gotValues, values);
}

void TestHalvikServerStatements::oracleForms()
{
    // The object is never connected, which the last check of this test relies on.
    COracle oracle(m_log);
    QString out;
    // The column list is ignored here too, and the table name gets the schema prefix SA.
    QVERIFY(
        oracle.BuildSelect(out, QStringLiteral("table_career"), QStringLiteral("CAREERNAME"), QString(), QString()));
    QCOMPARE(out, QStringLiteral("SELECT * FROM SA.table_career"));
    // What runs: the schema step doubles the blank after FROM.
    QCOMPARE(COracle::RewriteSelect(out), QStringLiteral("SELECT * FROM  SA.table_career"));
    // The builder leaves the cdate wrapper in place; RewriteSelect is what strips it, as its own
    // table shows.
    QVERIFY(oracle.BuildUpdate(out, QStringLiteral("t"), QStringLiteral(" D=cdate('2020-01-01 00:00:00')"),
                               QStringLiteral(" ID= 2")));
    QCOMPARE(out, QStringLiteral("UPDATE SA.t SET  D=cdate('2020-01-01 00:00:00')  WHERE  ID= 2"));
    QVERIFY(oracle.BuildDelete(out, QStringLiteral("t"), QStringLiteral(" ID= 2")));
    QCOMPARE(out, QStringLiteral("DELETE SA.t WHERE  ID= 2"));
    // The ID column and its value are appended behind the caller's list. No comma follows the date
    // term in that list, so its trailing blank is kept and shows up before ",42".
    QVERIFY(COracle::BuildInsertWithId(out, QStringLiteral("t"),
                                       QStringLiteral(" NAME='x' , D=cdate('2020-01-01 00:00:00') "), 42));
    QCOMPARE(
        out,
        QStringLiteral(
            "Insert Into SA.t ( NAME, D,ID) Values ('x' ,to_date('2020-01-01 00:00:00','yyyy-mm-dd hh24:mi:ss') ,42)"));
    // Without a connection the next ID cannot be read, so the insert cannot be formed.
    QVERIFY(!oracle.BuildInsert(out, QStringLiteral("t"), QStringLiteral("A=1")));
    // The string still held the insert built above, so this shows that a failed build clears its
    // output.
    QVERIFY(out.isEmpty());
}

void TestHalvikServerStatements::backupAndRestoreStatements()
{
    // The database name appears twice, once as a bracketed identifier and once inside the literal
    // of the backup's name.
    QCOMPARE(BackupStatement(QStringLiteral("clinic"), QStringLiteral("D:\\backup\\clinic.bak")),
             QStringLiteral("BACKUP DATABASE [clinic] TO DISK = N'D:\\backup\\clinic.bak' WITH FORMAT, NAME = N'Full "
                            "Backup of clinic'"));
    // Names and paths cannot leave their identifier or literal.
    QCOMPARE(BackupStatement(QStringLiteral("a]; DROP DATABASE x; --"), QStringLiteral("x'; SHUTDOWN --")),
             QStringLiteral("BACKUP DATABASE [a]]; DROP DATABASE x; --] TO DISK = N'x''; SHUTDOWN --' WITH FORMAT, "
                            "NAME = N'Full Backup of a]; DROP DATABASE x; --'"));
    // The name is compared as data here, so it is quoted as a literal and not bracketed.
    QCOMPARE(DatabaseListedQuery(QStringLiteral("o'k")),
             QStringLiteral("SELECT 1 FROM sysdatabases WHERE name = N'o''k'"));
    QCOMPARE(VerifyBackupStatement(QStringLiteral("f'.bak")),
             QStringLiteral("RESTORE VERIFYONLY FROM DISK = N'f''.bak'"));
    // SQL Server does not restore a database that is in use. This query lists the sessions in it,
    // and a spid is what the kill statement takes.
    QCOMPARE(SessionsQuery(QStringLiteral("o'k")),
             QStringLiteral("SELECT spid FROM sysprocesses WHERE dbid = db_id(N'o''k')"));
    QCOMPARE(KillStatement(57), QStringLiteral("kill 57"));
    // Both escapes in one statement: the bracket is doubled in the name, the quote in the path.
    QCOMPARE(RestoreStatement(QStringLiteral("cli]nic"), QStringLiteral("f'.bak")),
             QStringLiteral("RESTORE DATABASE [cli]]nic] FROM DISK = N'f''.bak'"));
}

void TestHalvikServerStatements::restoreArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("password");

    QTest::newRow("file and password") << "D:\\b.bak?secret"
                                       << "D:\\b.bak"
                                       << "secret";
    // Without a question mark the whole argument is the password and the file stays empty.
    QTest::newRow("no question mark") << "secret"
                                      << ""
                                      << "secret";
    // Only the first question mark separates, so a password may contain more of them but a file
    // path may not.
    QTest::newRow("question mark in the password") << "b.bak?se?cret"
                                                   << "b.bak"
                                                   << "se?cret";
    // A trailing question mark still marks the text before it as the file.
    QTest::newRow("empty password") << "b.bak?"
                                    << "b.bak"
                                    << "";
}

void TestHalvikServerStatements::restoreArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, file);
    QFETCH(QString, password);
    QString gotFile, gotPassword;
    SplitRestoreArgument(argument, gotFile, gotPassword);
    QCOMPARE(gotFile, file);
    QCOMPARE(gotPassword, password);
}

// Tells connectTexts which function a row is meant for; rows store it as int and the test casts it
// back.
enum Text { SqlServer, SqlServerMaster, Oracle, OracleMaintenance };

void TestHalvikServerStatements::connectTexts_data()
{
    QTest::addColumn<int>("text");
    // The arguments by position, in the order of the chosen function. SqlServer needs five
    // entries, SqlServerMaster three and both Oracle kinds four; a shorter list would be indexed
    // past its end.
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");

    QTest::newRow("sql server") << int(SqlServer) << QStringList{"FreeTDS", "db.clinic.lan", "clinic", "doctor", "pw"}
                                << "DRIVER={FreeTDS};SERVER=db.clinic.lan;DATABASE=clinic;UID=doctor;PWD={pw};";
    // A port after a comma in the server value is moved to a PORT pair of its own.
    QTest::newRow("sql server with port")
        << int(SqlServer) << QStringList{"FreeTDS", "10.0.0.5,1433", "clinic", "doctor", "pw"}
        << "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433;DATABASE=clinic;UID=doctor;PWD={pw};";
    // An instance name stays part of SERVER, and an empty password still gives a PWD pair with
    // empty braces.
    QTest::newRow("sql server instance") << int(SqlServer) << QStringList{"FreeTDS", "host\\SQLEXPRESS", "c", "u", ""}
                                         << "DRIVER={FreeTDS};SERVER=host\\SQLEXPRESS;DATABASE=c;UID=u;PWD={};";
    // Within braces a semicolon does not end the value, only a closing brace does. So "a}" becomes
    // "a}}" while the opening brace and the quotes stay as they are.
    QTest::newRow("password braced, braces doubled")
        << int(SqlServer) << QStringList{"ODBC Driver 18 for SQL Server", "h", "c", "u", "a};UID=sa;{b'\"--中"}
        << "DRIVER={ODBC Driver 18 for SQL Server};SERVER=h;DATABASE=c;UID=u;PWD={a}};UID=sa;{b'\"--中};";
    // Database and user are fixed to master and sa; the caller supplies only driver, server and
    // password.
    QTest::newRow("restore as administrator")
        << int(SqlServerMaster) << QStringList{"FreeTDS", "h,1433", "p;w"}
        << "DRIVER={FreeTDS};SERVER=h;PORT=1433;DATABASE=master;UID=sa;PWD={p;w};";
    QTest::newRow("oracle") << int(Oracle) << QStringList{"Oracle", "dbhost:1521/ORCL", "doctor", "pw"}
                            << "DRIVER={Oracle};DBQ=dbhost:1521/ORCL;UID=doctor;PWD={pw};";
    // The second value becomes the user and the third the data source, the reverse of the plain
    // Oracle order.
    QTest::newRow("oracle restore") << int(OracleMaintenance) << QStringList{"Oracle", "dbhost", "dbhost/ORCL", "pw"}
                                    << "DRIVER={Oracle};DBQ=dbhost/ORCL;UID=dbhost;PWD={pw};";
    // Values that some driver would read as more than one pair make no connect text at all.
    QTest::newRow("user with a separator") << int(SqlServer) << QStringList{"FreeTDS", "h", "c", "u;PWD=x", "pw"} << "";
    QTest::newRow("server with a brace") << int(SqlServer) << QStringList{"FreeTDS", "h}", "c", "u", "pw"} << "";
    QTest::newRow("database with a separator")
        << int(SqlServer) << QStringList{"FreeTDS", "h", "c;SERVER=evil", "u", "pw"} << "";
    QTest::newRow("driver with a brace") << int(SqlServer) << QStringList{"x};SERVER={evil", "h", "c", "u", "pw"} << "";
    QTest::newRow("no driver") << int(Oracle) << QStringList{"", "h/db", "u", "pw"} << "";
    // The NUL is added as a QChar because a QString made from a C string would end at it. Braces
    // do not help here: the password is refused.
    QTest::newRow("password with NUL") << int(Oracle)
                                       << QStringList{"Oracle", "h/db", "u", QString("p") + QChar(u'\0') + "w"} << "";
    QTest::newRow("data source with a separator")
        << int(Oracle) << QStringList{"Oracle", "h;UID=x/db", "u", "pw"} << "";
}

void TestHalvikServerStatements::connectTexts()
{
    QFETCH(int, text);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    QString got;
    switch (Text(text)) {
    case SqlServer:
        got = CSQL::ConnectText(values[0], values[1], values[2], values[3], values[4]);
        break;
    case SqlServerMaster:
        got = CSQL::MaintenanceConnectText(values[0], values[1], values[2]);
        break;
    case Oracle:
        got = COracle::ConnectText(values[0], values[1], values[2], values[3]);
        break;
    case OracleMaintenance:
        got = COracle::MaintenanceConnectText(values[0], values[1], values[2], values[3]);
        break;
    }
    // QString treats null and empty as equal, so a refusal matches "" in either form.
    QCOMPARE(got, expected);
}

// Runs without a GUI, so no display is needed. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestHalvikServerStatements)
#include "tst_halvik_server_statements.moc"
