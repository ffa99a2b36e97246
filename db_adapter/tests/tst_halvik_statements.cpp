// The statement forms the adapter composes from its callers' fragments.

#include "db_adapter/src/SqlStatements.h"

#include <QTest>

using namespace halvik;

// Checks the free functions that turn callers' fragments into SQL text, without opening a
// database. SplitAssignList, which cuts an assignment list into names and values, has its own
// table; the statement builders share a second one, where each row names a form and gives its
// fragments. The remaining slots cover what a table of successes cannot: refused operations, the
// length limit and quoted identifiers. A builder reports success by its return value and, where a
// refusal is checked here, leaves its output empty.
class TestHalvikStatements : public QObject
{
    Q_OBJECT

private slots:
    void splitAssignList_data();
    void splitAssignList();
    void statementForms_data();
    void statementForms();
    void alterTableOnlyKnowsThreeOperations();
    void statementsStopAtTheLengthLimit();
    void identifiersAreQuoted();
};

void TestHalvikStatements::splitAssignList_data()
{
    QTest::addColumn<QString>("assignments");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("values");

    QTest::newRow("plain") << "A=1,B=2"
                           << "A,B"
                           << "1,2";
    // Commas and equals signs count only outside quotes. The doubled quote in c''d does not end
    // the literal and is copied still doubled.
    QTest::newRow("literal with comma, equals and doubled quote") << " NAME='a,b=c''d' , SEX= 1"
                                                                  << " NAME, SEX"
                                                                  << "'a,b=c''d' , 1";
    QTest::newRow("date term") << " REMARK='it''s' , BIRTHDAY=cdate('1990-05-01 08:09:10')"
                               << " REMARK, BIRTHDAY"
                               << "'it''s' ,cdate('1990-05-01 08:09:10')";
    // '''' is a literal holding one quote. The scan must be outside quotes again after it, or the
    // comma before B would not split.
    QTest::newRow("literal that is only quotes") << "A='''',B=''"
                                                 << "A,B"
                                                 << "'''',''";
    // Only the first equals sign of a term separates name and value.
    QTest::newRow("equals inside the value") << "A='x=y'"
                                             << "A"
                                             << "'x=y'";
    // A term without an equals sign has no name, so all of it goes to the values.
    QTest::newRow("term without equals") << "X"
                                         << ""
                                         << "X";
    // Each separating comma is copied to both sides, even when no term follows it.
    QTest::newRow("trailing comma") << "A=1,"
                                    << "A,"
                                    << "1,";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("chinese text") << " PATIENTNAME='张三' , CAREER='教师,退休'"
                                  << " PATIENTNAME, CAREER"
                                  << "'张三' ,'教师,退休'";
}

void TestHalvikStatements::splitAssignList()
{
    QFETCH(QString, assignments);
    QFETCH(QString, columns);
    QFETCH(QString, values);
    // Both outputs start with text, so the rows that expect an empty result show that the function
    // overwrites them.
    QString gotColumns = QStringLiteral("stale");
    QString gotValues = QStringLiteral("stale");
    SplitAssignList(assignments, gotColumns, gotValues);
    QCOMPARE(gotColumns, columns);
    QCOMPARE(gotValues, values);
}

// Selects the builder that statementForms calls; rows store it as int.
enum Form { Select, Insert, Update, Delete, Create, Drop };

void TestHalvikStatements::statementForms_data()
{
    QTest::addColumn<int>("form");
    // The builder's arguments after the output, in order. The table comes first, and unused
    // clauses are given as empty strings, not left out.
    QTest::addColumn<QStringList>("fragments");
    QTest::addColumn<QString>("statement");

    // An empty condition and an empty order each drop their clause along with its keyword.
    QTest::newRow("select alone") << int(Select) << QStringList{"table_career", "CareerName, ID", "", ""}
                                  << "SELECT CareerName, ID FROM table_career";
    QTest::newRow("select where order") << int(Select) << QStringList{"table_doctor", "*", " DOCTORNAME='x'", "ID DESC"}
                                        << "SELECT * FROM table_doctor WHERE  DOCTORNAME='x' ORDER BY ID DESC";
    QTest::newRow("select order only") << int(Select) << QStringList{"t", "a", "", "a"} << "SELECT a FROM t ORDER BY a";
    // Fragments may contain text like %1. Filling a template with chained QString::arg calls would
    // replace such marks with later fragments.
    QTest::newRow("select keeps percent signs")
        << int(Select) << QStringList{"t", "'%1', '%2'", "a='%3'", ""} << "SELECT '%1', '%2' FROM t WHERE a='%3'";
    QTest::newRow("insert") << int(Insert) << QStringList{"table_patient", " PATIENTNAME='a,b=c''d' , SEX= 1"}
                            << "Insert Into table_patient ( PATIENTNAME, SEX) Values ('a,b=c''d' , 1)";
    QTest::newRow("update with where") << int(Update) << QStringList{"t", " NAME='x'", " ID= 7"}
                                       << "UPDATE t SET  NAME='x'  WHERE  ID= 7";
    // A blank always follows the assignments. With a condition, " WHERE " comes after it, which
    // explains the two blanks in the row above.
    QTest::newRow("update without where") << int(Update) << QStringList{"t", "A=1", ""} << "UPDATE t SET A=1 ";
    QTest::newRow("delete all") << int(Delete) << QStringList{"t", ""} << "DELETE FROM t";
    QTest::newRow("delete where") << int(Delete) << QStringList{"t", "a=1"} << "DELETE FROM t WHERE a=1";
    QTest::newRow("create table") << int(Create) << QStringList{"t", "a TEXT, b INTEGER"}
                                  << "Create Table t ( a TEXT, b INTEGER )";
    QTest::newRow("drop table") << int(Drop) << QStringList{"t"} << "DROP Table t";
}

void TestHalvikStatements::statementForms()
{
    QFETCH(int, form);
    QFETCH(QStringList, fragments);
    QFETCH(QString, statement);
    QString out;
    bool built = false;
    switch (Form(form)) {
    case Select:
        built = BuildAccessSelect(out, fragments[0], fragments[1], fragments[2], fragments[3]);
        break;
    case Insert:
        built = BuildInsert(out, fragments[0], fragments[1]);
        break;
    case Update:
        built = BuildUpdate(out, fragments[0], fragments[1], fragments[2]);
        break;
    case Delete:
        built = BuildAccessDelete(out, fragments[0], fragments[1]);
        break;
    case Create:
        built = BuildCreateTable(out, fragments[0], fragments[1]);
        break;
    case Drop:
        built = BuildDropTable(out, fragments[0]);
        break;
    }
    QVERIFY(built);
    QCOMPARE(out, statement);
}

void TestHalvikStatements::alterTableOnlyKnowsThreeOperations()
{
    QString out;
    QVERIFY(BuildAlterTable(out, 0, QStringLiteral("t"), QStringLiteral("c TEXT")));
    QCOMPARE(out, QStringLiteral("ALTER Table t ADD c TEXT"));
    QVERIFY(BuildAlterTable(out, 1, QStringLiteral("t"), QStringLiteral("c")));
    QCOMPARE(out, QStringLiteral("ALTER Table t DROP c"));
    QVERIFY(BuildAlterTable(out, 2, QStringLiteral("t"), QStringLiteral("c INTEGER")));
    QCOMPARE(out, QStringLiteral("ALTER Table t ALTER c INTEGER"));
    // Values on both sides of the known range 0 to 2. The output still holds the last good
    // statement when the first refusal comes, so the emptiness check shows it is cleared.
    for (qint16 op : {qint16(3), qint16(-1)}) {
        QVERIFY(!BuildAlterTable(out, op, QStringLiteral("t"), QStringLiteral("c")));
        QVERIFY(out.isEmpty());
    }
}

void TestHalvikStatements::statementsStopAtTheLengthLimit()
{
    const QString prefix = QStringLiteral("DROP Table ");
    QString out;
    // The prefix has 11 characters, so a name of 4084 gives a statement of exactly 4095, the
    // longest accepted; one more is refused.
    const QString longest(MaxStatementLength - prefix.size(), u'x');
    QVERIFY(BuildDropTable(out, longest));
    QCOMPARE(out.size(), 4095);
    QVERIFY(!BuildDropTable(out, longest + u'x'));
    QVERIFY(out.isEmpty());

    // The insert counts the statement it forms, not the list it was given.
    const QString value(4000, u'v');
    // Around the 4000 characters come 29 of statement text and quotes, 4029 in all. With 80 more
    // the list has 4084 and would fit, but the statement has 4109 and is refused.
    QVERIFY(BuildInsert(out, QStringLiteral("t"), QStringLiteral("A='%1'").arg(value)));
    QVERIFY(!BuildInsert(out, QStringLiteral("t"), QStringLiteral("A='%1'").arg(value + QString(80, u'v'))));
}

void TestHalvikStatements::identifiersAreQuoted()
{
    QString out;
    QVERIFY(QuoteIdentifier(QStringLiteral("AnswerSheet"), out));
    QCOMPARE(out, QStringLiteral("\"AnswerSheet\""));
    // A quote inside the name is doubled so that it does not end the identifier.
    QVERIFY(QuoteIdentifier(QStringLiteral("a\"b"), out));
    QCOMPARE(out, QStringLiteral("\"a\"\"b\""));
    // No quoting can carry a NUL, so the name is refused.
    QVERIFY(!QuoteIdentifier(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), out));
}

QTEST_GUILESS_MAIN(TestHalvikStatements)
#include "tst_halvik_statements.moc"
