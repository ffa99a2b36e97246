// The Access kind on real SQLite database files, through the exported functions.

#include "db_adapter/include/Halvik.h"
#include "db_adapter/tests/ExportCalls.h"
#include "db_adapter/tests/TestDatabase.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

#include <functional>

using testdb::Rows;
using testdb::T;

namespace {

// The tests count on the IDs: in a new table they run 1, 2, 3 in the order of the inserts, and
// AUTOINCREMENT does not give the ID of a deleted row again. The TEXT columns also turn a number
// stored in them into text.
const QString PatientTable =
    QStringLiteral("CREATE TABLE table_patient (ID INTEGER PRIMARY KEY AUTOINCREMENT, PatientName TEXT, "
                   "PatientNumber TEXT, BirthDay TEXT, sex INTEGER, Remark TEXT, Data BLOB)");

} // namespace

// Qt Test calls init before and cleanup after each test function, and once for each row of a _data
// function. The tests therefore share no rows: each starts with an empty table_patient in a folder
// of its own.
class TestHalvikAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsAndTables();
    void selectReadsEveryRow();
    void selectKeepsEveryKindOfValue();
    void selectEachHandsOutTheRowsOfSelect();
    void textsAreKeptAsTheDatabaseHoldsThem_data();
    void textsAreKeptAsTheDatabaseHoldsThem();
    void cdateAcceptsOnlyRealDates_data();
    void cdateAcceptsOnlyRealDates();
    void monitorLogHoldsEachStatement();
    void failuresReachTheErrorLogWithoutSecrets();
    void longBinaryWriteNeedsExactlyOneRow();
    void transactionKeepsAllOrNothing();
    void transactionHoldsOffOtherWriters();
    void lockedDatabaseIsToldApart();
    void compactionShrinksAndKeepsRows();
    void damagedDatabaseIsNotConnected();
    void compactionKeepsOtherConnectionsWorking();
    void compactionInReadOnlyFolderChangesNothing();
    void backupChangeRestore();
    void restoreRefusesWhatIsNoDatabase();

private:
    // The same file name that Connect passes to ConnectDB, so that testdb and the adapter work on
    // one file.
    QString Db() const { return m_folder->filePath(QStringLiteral("Database2.0.mdb")); }
    // Connects to the database of this test (a new folder each time, so a new handle).
    QString Connect(const QString &user = QString(), const QString &password = QString());

    // Made anew by init and let go by cleanup; the paths the tests use start from it.
    std::unique_ptr<TempProgramFolder> m_folder;
    QString m_previousDir;
};

// Creates the database before any connection exists, then makes the new folder the working
// directory. The old directory is noted first, because cleanup has to return to it.
void TestHalvikAccess::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(testdb::Create(Db(), {PatientTable}));
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder->path()));
}

void TestHalvikAccess::cleanup()
{
    // Leave the folder before its object goes, so that the process does not stand in a directory
    // that may be removed.
    QDir::setCurrent(m_previousDir);
    m_folder.reset();
}

// Gives the handle that ConnectDB wrote, or an empty text when it did not return 1. Connecting
// again with the same user gives the same handle, another user gives another one; the compaction
// tests rely on both.
QString TestHalvikAccess::Connect(const QString &user, const QString &password)
{
    // Zeroed, so that the buffer is a terminated text from the start.
    char16_t handle[50] = {};
    if (ConnectDB(DbKindAccess, T(m_folder->path()), u"Database2.0.mdb", T(user), T(password), handle) != 1)
        return QString();
    return QString::fromUtf16(handle);
}

// Follows rows and then tables through insert, change and removal. After a call of the adapter,
// testdb::Column reads the file on a connection of its own, so the check sees what was really
// stored and not what the adapter says.
void TestHalvikAccess::rowsAndTables()
{
    const QString h = Connect();
    QVERIFY(!h.isEmpty());

    // A literal holding a comma, an equals sign and a doubled quote stays one value.
    QCOMPARE(
        IntoRec(T(h), u"table_patient", u" PATIENTNAME='a,b=c''d' , BIRTHDAY=cdate('1990-05-01 08:09:10') , SEX= 1"),
        1);
    QCOMPARE(IntoRec(T(h), u"table_patient", u" PATIENTNAME='张三' , SEX= 2"), 1);
    // Joining the columns checks three values at once; a NULL in one of them would make the whole
    // text NULL and so fail the comparison.
    QCOMPARE(
        testdb::Column(
            Db(), QStringLiteral("SELECT PatientName || '|' || BirthDay || '|' || sex FROM table_patient WHERE ID=1")),
        QStringList{QStringLiteral("a,b=c'd|1990-05-01 08:09:10|1")});

    // The condition names row 2 alone, so row 1 must still have no Remark.
    QCOMPARE(UpdateRec(T(h), u"table_patient", u" REMARK='x' , SEX= 1", u" ID= 2"), 1);
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT Remark FROM table_patient ORDER BY ID")),
             (QStringList{QStringLiteral("<null>"), QStringLiteral("x")}));
    // An empty condition addresses every row: DISTINCT gives the single value 'all' only if both
    // rows were changed.
    QCOMPARE(UpdateRec(T(h), u"table_patient", u" REMARK='all'", u""), 1);
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT DISTINCT Remark FROM table_patient")),
             QStringList{QStringLiteral("all")});

    QCOMPARE(DeleteRec(T(h), u"table_patient", u" PATIENTNAME='张三'"), 1);
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(*) FROM table_patient")),
             QStringList{QStringLiteral("1")});
    // As with UpdateRec, an empty condition means the whole table.
    QCOMPARE(DeleteRec(T(h), u"table_patient", u""), 1);
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(*) FROM table_patient")),
             QStringList{QStringLiteral("0")});

    // A statement the database refuses, and an empty required text, give 0.
    QCOMPARE(IntoRec(T(h), u"table_patient", u" NOSUCHCOLUMN='x'"), 0);
    // A trailing comma announces a further assignment that does not come, so the call gives 0.
    QCOMPARE(IntoRec(T(h), u"table_patient", u"A=1,"), 0);
    QCOMPARE(IntoRec(T(h), u"", u"SEX= 1"), 0);
    QCOMPARE(UpdateRec(T(h), u"table_patient", u"", u""), 0);

    // The column definitions are passed without the parentheses around them.
    QCOMPARE(CreateTable(T(h), u"table_career", u"ID INTEGER PRIMARY KEY, CareerName TEXT"), 1);
    // The number chooses the change: 0 adds the column, 1 further down drops it, and 3 is refused
    // without touching the table.
    QCOMPARE(AlterTable(T(h), 0, u"table_career", u"Remark TEXT"), 1);
    QCOMPARE(AlterTable(T(h), 3, u"table_career", u"Other TEXT"), 0);
    QCOMPARE(IntoRec(T(h), u"table_career", u"CareerName='教师',Remark='r'"), 1);
    QCOMPARE(AlterTable(T(h), 1, u"table_career", u"Remark"), 1);
    // After adding and dropping Remark the table is back to its two first columns; the refused
    // Other must not appear either.
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('table_career')")),
             QStringList{QStringLiteral("ID,CareerName")});
    QCOMPARE(DeleteTable(T(h), u"table_career"), 1);
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='table_career'")),
             QStringList{QStringLiteral("0")});
    // The table is already gone, so a second removal fails.
    QCOMPARE(DeleteTable(T(h), u"table_career"), 0);

    // Execute_Ex runs a whole statement; two statements at once are refused.
    QCOMPARE(Execute_Ex(T(h), u"INSERT INTO table_patient (PatientName) VALUES ('e')"), 1);
    // Had even the first of the two statements run, the row 'e' would be missing below.
    QCOMPARE(Execute_Ex(T(h), u"DELETE FROM table_patient; DROP TABLE table_patient"), 0);
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT PatientName FROM table_patient")),
             QStringList{QStringLiteral("e")});
}

// Reads the same table through Select and Select_Ex into one recordset, which each call fills
// anew, and checks moving, looking up fields and the state after a failure.
void TestHalvikAccess::selectReadsEveryRow()
{
    const QString h = Connect();
    for (int i = 1; i <= 5; ++i) {
        // SEX is i % 2 + 1, so rows 1, 3 and 5 get 2 and rows 2 and 4 get 1. The first arg fills
        // both places of %1.
        QVERIFY(IntoRec(T(h), u"table_patient",
                        T(QStringLiteral(" PATIENTNAME='p%1' , PATIENTNUMBER='n%1' , SEX= %2").arg(i).arg(i % 2 + 1))));
    }
    // The blob begins with a zero byte, so code that took it for a C string would read it as
    // empty.
    QVERIFY(Execute_Ex(T(h), u"UPDATE table_patient SET Data=x'00ff10' WHERE ID=3"));

    Rows rows;
    QCOMPARE(Select(T(h), u"table_patient", u"ID, PatientName, sex, Data, Remark", u" SEX= 2", u"ID DESC", rows.rs), 1);
    QVERIFY(rows->IsOpen());
    QCOMPARE(rows->GetRecordCount(), 3);
    QCOMPARE(rows->GetFieldCount(), 5);
    QCOMPARE(rows->GetFieldName(1), QStringLiteral("PatientName"));
    // Field names are found whatever their case; an unknown name gives -1.
    QCOMPARE(rows->FindField(QStringLiteral("PATIENTNAME")), 1);
    QCOMPARE(rows->FindField(QStringLiteral("nothing")), -1);
    QStringList names;
    // MoveFirst gives false on an empty result, so this loop form also works with no rows.
    for (bool more = rows->MoveFirst(); more; more = rows->MoveNext())
        names.append(rows.Value(QStringLiteral("patientname")).toString());
    QCOMPARE(names, (QStringList{QStringLiteral("p5"), QStringLiteral("p3"), QStringLiteral("p1")}));
    QVERIFY(rows->IsEOF());
    // Moving on past the end stays at the end and gives false.
    QVERIFY(!rows->MoveNext());

    // The rows can be read again after the end. In the order 5, 3, 1 the second row is ID 3, the
    // one that holds the blob.
    QVERIFY(rows->MoveFirst());
    QVERIFY(rows->MoveNext());
    QCOMPARE(rows.Value(QStringLiteral("ID")).toLongLong(), 3);
    QCOMPARE(rows.Value(QStringLiteral("SEX")).toLongLong(), 2);
    const QVariant data = rows.Value(QStringLiteral("data"));
    QCOMPARE(data.typeId(), QMetaType::QByteArray);
    QCOMPARE(data.toByteArray(), QByteArray::fromHex("00ff10"));
    QVERIFY(!rows.Value(QStringLiteral("Remark")).isValid()); // no value

    // Nothing matches: open, no rows.
    QCOMPARE(Select(T(h), u"table_patient", u"*", u"ID > 100", u"", rows.rs), 1);
    QCOMPARE(rows->GetRecordCount(), 0);
    QVERIFY(rows->IsEOF());
    QVERIFY(!rows->MoveFirst());

    QCOMPARE(Select_Ex(T(h), u"SELECT count(*) AS n, max(ID) FROM table_patient", rows.rs), 1);
    // The first row is current right after a select, without MoveFirst; the alias n is found as N.
    QCOMPARE(rows.Value(QStringLiteral("N")).toInt(), 5);

    // A failed select leaves the recordset closed, whatever it held before and whatever made it
    // fail; a recordset Halvik did not make is refused.
    QCOMPARE(Select_Ex(T(h), u"SELECT * FROM nowhere", rows.rs), 0);
    QVERIFY(!rows->IsOpen());
    QCOMPARE(rows->GetRecordCount(), 0);
    // A condition of 4103 characters, which Select refuses for its length rather than for what it
    // says.
    const QString tooLong = QStringLiteral("ID=") + QString(4100, u'1');
    // Each lambda has a type of its own; wrapping them in std::function gives the list one element
    // type, which auto needs to deduce it.
    const auto failures = {
        std::function<int()>([&] { return Select(u"no such handle", u"table_patient", u"*", u"", u"", rows.rs); }),
        std::function<int()>([&] { return Select(T(h), u"", u"*", u"", u"", rows.rs); }),
        std::function<int()>([&] { return Select(T(h), u"table_patient", u"*", T(tooLong), u"", rows.rs); }),
        std::function<int()>([&] { return Select_Ex(u"no such handle", u"SELECT 1", rows.rs); }),
        std::function<int()>([&] { return Select_Ex(T(h), u"", rows.rs); }),
    };
    // The recordset is filled with all five rows before each failure, so a closed and empty
    // recordset afterwards can only come from the failing call.
    for (const auto &fail : failures) {
        QCOMPARE(Select(T(h), u"table_patient", u"*", u"", u"", rows.rs), 1);
        QCOMPARE(rows->GetRecordCount(), 5);
        QCOMPARE(fail(), 0);
        QVERIFY(!rows->IsOpen());
        QVERIFY(rows->IsEOF());
        QCOMPARE(rows->GetRecordCount(), 0);
    }
    // A null recordset is refused with 0.
    QCOMPARE(Select(T(h), u"table_patient", u"*", u"", u"", nullptr), 0);
}

// Values of every kind, across many rows and values larger than the store's blocks, read back as
// they were stored, as QVariants and as kept fields; a text of two statements runs neither.
void TestHalvikAccess::selectKeepsEveryKindOfValue()
{
    const QString h = Connect();
    // The recursive query counts i from 1 to 3000. Each name ends in 100 zeros: 60 zero bytes make
    // 120 hex digits, of which substr keeps 100.
    QVERIFY(Execute_Ex(T(h),
                       u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       u"INSERT INTO table_patient (PatientName, sex, Remark) "
                       u"SELECT printf('患者%d', i) || substr(hex(zeroblob(60)), 1, 100), i, NULL FROM n"));
    // One value far larger than the others, in row 2 only; the other rows keep no Data.
    QVERIFY(Execute_Ex(T(h), u"UPDATE table_patient SET Data=zeroblob(100000) WHERE ID=2"));

    Rows rows;
    // Dividing by 2.0 makes half a real number in each row, 0.5 for row 1 and 1.0 for row 2. The
    // fields are numbered from 0 in this order, so Data is 4 and half is 5.
    QCOMPARE(
        Select_Ex(T(h), u"SELECT ID, PatientName, sex, Remark, Data, ID / 2.0 AS half FROM table_patient", rows.rs), 1);
    QCOMPARE(rows->GetRecordCount(), 3000);
    int row = 0;
    for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
        // The rows come in the order of their IDs, so this counter is also the ID and the value of
        // sex.
        ++row;
        const QString name = QStringLiteral("患者%1").arg(row) + QString(100, u'0');
        QCOMPARE(rows.Value(QStringLiteral("PatientName")).toString(), name);
        QCOMPARE(rows.Value(QStringLiteral("sex")), QVariant(qlonglong(row)));
        QCOMPARE(rows.Value(QStringLiteral("half")), QVariant(row / 2.0));
        QVERIFY(!rows.Value(QStringLiteral("Remark")).isValid());

        // GetField gives the field as it is kept, with its kind beside it, where Value makes a
        // QVariant; both are checked against the same expected value.
        HalvikField field;
        QVERIFY(rows->GetField(1, field));
        QCOMPARE(field.kind, HalvikField::Kind::Text);
        QCOMPARE(QString::fromUtf8(field.bytes), name);
        QVERIFY(rows->GetField(2, field));
        QCOMPARE(field.kind, HalvikField::Kind::Integer);
        QCOMPARE(field.integer, row);
        QVERIFY(rows->GetField(3, field));
        QCOMPARE(field.kind, HalvikField::Kind::NoValue);
        QVERIFY(rows->GetField(5, field));
        QCOMPARE(field.kind, HalvikField::Kind::Real);
        QVERIFY(rows->GetField(4, field));
        // Only row 2 has a blob. Its size is compared as well, because its bytes are all zero and
        // a cut value would otherwise look alike.
        if (row == 2) {
            QCOMPARE(field.kind, HalvikField::Kind::Binary);
            QCOMPARE(field.bytes.size(), 100000);
            QCOMPARE(rows.Value(QStringLiteral("Data")).toByteArray(), QByteArray(100000, '\0'));
        } else {
            QCOMPARE(field.kind, HalvikField::Kind::NoValue);
        }
    }
    // Shows that the loop went through every row, since a loop that ended early would have passed
    // the checks inside it.
    QCOMPARE(row, 3000);
    HalvikField field;
    QVERIFY(!rows->GetField(0, field)); // no row is current

    // The SELECT comes first and would succeed alone, so the count of 3000 below shows that the
    // DELETE behind it did not run.
    QCOMPARE(Select_Ex(T(h), u"SELECT count(*) FROM table_patient; DELETE FROM table_patient", rows.rs), 0);
    QVERIFY(!rows->IsOpen());
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(*) FROM table_patient")), QStringList{"3000"});
}

namespace {

// Keeps what SelectEach hands out, as QVariants, or stops after so many rows.
class KeptRows final : public IHalvikRowReader
{
public:
    // With the default of -1 the reader does not stop, because the number of rows is never
    // negative.
    explicit KeptRows(int stopAfter = -1) : m_stopAfter(stopAfter) { }

    bool Fields(const QStringList &names) override
    {
        fields = names;
        return true;
    }
    // Copies each value into a QVariant of its own, so that the rows kept here do not depend on
    // the memory behind the fields handed in.
    bool Row(const HalvikField *values, int count) override
    {
        QVariantList row;
        for (int i = 0; i < count; ++i) {
            const HalvikField &value = values[i];
            switch (value.kind) {
            case HalvikField::Kind::Integer:
                row.append(qlonglong(value.integer));
                break;
            case HalvikField::Kind::Real:
                row.append(value.real);
                break;
            case HalvikField::Kind::Text:
                row.append(QString::fromUtf8(value.bytes));
                break;
            case HalvikField::Kind::Binary:
                row.append(value.bytes.toByteArray());
                break;
            case HalvikField::Kind::NoValue:
                // An invalid QVariant stands for no value, as Rows::Value gives it, so the two
                // results can be compared directly.
                row.append(QVariant());
                break;
            }
        }
        rows.append(row);
        // The row is kept before the count is compared: with a limit of 3 the third call stores
        // its row and then returns false, which ends the select.
        return rows.size() != m_stopAfter;
    }

    QStringList fields;
    QList<QVariantList> rows;

private:
    qsizetype m_stopAfter;
};

} // namespace

// The rows that Select keeps in a recordset, handed out one at a time instead.
void TestHalvikAccess::selectEachHandsOutTheRowsOfSelect()
{
    const QString h = Connect();
    // Every third row has no Remark. The others get i / 2.0, which the TEXT column stores as text,
    // so row 11 holds '5.5'.
    QVERIFY(Execute_Ex(T(h),
                       u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                       u"INSERT INTO table_patient (PatientName, sex, Remark) "
                       u"SELECT printf('患者%d', i), i, CASE WHEN i % 3 = 0 THEN NULL ELSE i / 2.0 END FROM n"));
    QVERIFY(Execute_Ex(T(h), u"UPDATE table_patient SET Data=zeroblob(1000) WHERE ID=2"));

    Rows rows;
    QCOMPARE(Select(T(h), u"table_patient", u"ID, PatientName, sex, Remark, Data", u"ID > 10", u"ID DESC", rows.rs), 1);
    QList<QVariantList> expected;
    // Reads each value by the name of its field, in the order of the fields, to get the same
    // layout as KeptRows builds.
    for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
        QVariantList row;
        for (int i = 0; i < rows->GetFieldCount(); ++i)
            row.append(rows.Value(rows->GetFieldName(i)));
        expected.append(row);
    }
    KeptRows kept;
    QCOMPARE(SelectEach(T(h), u"table_patient", u"ID, PatientName, sex, Remark, Data", u"ID > 10", u"ID DESC", &kept),
             1);
    QCOMPARE(kept.fields, QStringLiteral("ID PatientName sex Remark Data").split(u' '));
    // IDs 11 to 500 make 490 rows; the count keeps two empty lists from passing as equal.
    QCOMPARE(expected.size(), 490);
    QCOMPARE(kept.rows, expected);

    // The reader ends the select; a statement that fails gives no row.
    KeptRows stopping(3);
    // A select that the reader stops gives 0 like a failed one, but the rows already handed out
    // stay with the reader, the third included.
    QCOMPARE(SelectEach(T(h), u"table_patient", u"ID", u"", u"", &stopping), 0);
    QCOMPARE(stopping.rows.size(), 3);
    KeptRows failing;
    QCOMPARE(SelectEach(T(h), u"no_such_table", u"ID", u"", u"", &failing), 0);
    QVERIFY(failing.rows.isEmpty());
    // Without a reader there is nobody to take the rows, and the call gives 0.
    QCOMPARE(SelectEach(T(h), u"table_patient", u"ID", u"", u"", nullptr), 0);
}

// A text is handed out as UTF-8 exactly as the database holds it, in either encoding: one that is
// not valid there comes as bytes that are not valid UTF-8 either, its lone surrogate kept as the
// three bytes of its number (SQLite's own conversion would drop the character after it).
void TestHalvikAccess::textsAreKeptAsTheDatabaseHoldsThem_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("stored"); // an SQL expression
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    // QStringLiteral takes its length from the literal, so the NUL inside stays and the x after it
    // is part of the expected text.
    const QByteArray text = QStringLiteral("诊断😀\u0000x").toUtf8();
    // The same text is stored in each encoding and must come out as the same UTF-8 bytes, NUL and
    // emoji included.
    for (const char *encoding : {"UTF-8", "UTF-16le", "UTF-16be"})
        QTest::addRow("%s: valid text", encoding)
            << QString::fromLatin1(encoding) << QStringLiteral("'诊断😀' || char(0) || 'x'") << text << true;
    QTest::newRow("UTF-8: GBK bytes") << QStringLiteral("UTF-8") << QStringLiteral("CAST(x'd5efb6cf' AS TEXT)")
                                      << QByteArray::fromHex("d5efb6cf") << false;
    // In little-endian order the blob is the units D800 and 0079: a high surrogate without its
    // partner, then y. D800 written as three bytes is ED A0 80, and the y must still follow.
    QTest::newRow("UTF-16le: lone high surrogate")
        << QStringLiteral("UTF-16le") << QStringLiteral("CAST(x'00d87900' AS TEXT)") << QByteArray("\xed\xa0\x80y")
        << false;
    // In big-endian order the units are 0079 and DC01, so y comes first and the text ends in ED B0
    // 81.
    QTest::newRow("UTF-16be: lone low surrogate at the end")
        << QStringLiteral("UTF-16be") << QStringLiteral("CAST(x'0079dc01' AS TEXT)") << QByteArray("y\xed\xb0\x81")
        << false;
}

// Stores one text by way of SQLite alone and reads it back through the adapter: as a kept field,
// as a QVariant and through SelectEach.
void TestHalvikAccess::textsAreKeptAsTheDatabaseHoldsThem()
{
    QFETCH(QString, encoding);
    QFETCH(QString, stored);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    // The encoding of an SQLite database is fixed once it has content, so the file that init made
    // has to go before another encoding can be set.
    QVERIFY(QFile::remove(Db()));
    QVERIFY(testdb::Create(Db(),
                           {QStringLiteral("PRAGMA encoding='%1'").arg(encoding), PatientTable,
                            QStringLiteral("INSERT INTO table_patient (PatientName) VALUES (%1)").arg(stored)}));
    const QString h = Connect();
    Rows rows;
    QCOMPARE(Select_Ex(T(h), u"SELECT PatientName FROM table_patient", rows.rs), 1);
    HalvikField field;
    QVERIFY(rows->GetField(0, field));
    QCOMPARE(field.kind, HalvikField::Kind::Text);
    QCOMPARE(field.bytes.toByteArray(), bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(field.bytes); // decoding is what tells an error
    QCOMPARE(!utf8.hasError(), valid);
    // As a QVariant the text is a QString, so bytes that are not valid UTF-8 show as replacement
    // characters; the exact bytes are only in the field.
    QCOMPARE(rows.Value(QStringLiteral("PatientName")).toString(), QString::fromUtf8(bytes));

    KeptRows kept;
    QCOMPARE(SelectEach(T(h), u"table_patient", u"PatientName", u"", u"", &kept), 1);
    // One row with one value: the outer braces are the list, the inner ones the row.
    QCOMPARE(kept.rows, QList<QVariantList>{{QString::fromUtf8(bytes)}});
}

// The accepted form is exactly 19 characters, 'yyyy-MM-dd HH:mm:ss', with a day that exists. Each
// refused case breaks one point of it: 2021 has no 29 February, and hours end at 23.
void TestHalvikAccess::cdateAcceptsOnlyRealDates_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("date and time") << "'1990-05-01 08:09:10'" << true;
    QTest::newRow("leap day") << "'2020-02-29 23:59:59'" << true;
    QTest::newRow("no such day") << "'2021-02-29 00:00:00'" << false;
    QTest::newRow("month 13") << "'1990-13-01 00:00:00'" << false;
    QTest::newRow("hour 24") << "'1990-01-01 24:00:00'" << false;
    QTest::newRow("date only") << "'1990-05-01'" << false;
    QTest::newRow("one-digit month") << "'1990-5-01 08:09:10'" << false;
    QTest::newRow("trailing text") << "'1990-05-01 08:09:10x'" << false;
    // A number, not a text, even though its digits could be read as a date.
    QTest::newRow("not a text") << "19900501" << false;
    QTest::newRow("no value") << "NULL" << false;
    // Up to the NUL this is a good date; it is refused because the whole length of the text
    // counts.
    QTest::newRow("NUL inside") << "'1990-05-01 08:09:10' || char(0)" << false;
}

void TestHalvikAccess::cdateAcceptsOnlyRealDates()
{
    QFETCH(QString, argument);
    QFETCH(bool, accepted);
    const QString h = Connect();
    Rows rows;
    // A refused argument makes the whole statement fail, so the calls give 1 or 0 just as accepted
    // says.
    QCOMPARE(Select_Ex(T(h), T(QStringLiteral("SELECT cdate(%1)").arg(argument)), rows.rs), int(accepted));
    // The same must hold in an insert: a bad date stores no row at all, rather than a row without
    // BirthDay.
    QCOMPARE(IntoRec(T(h), u"table_patient", T(QStringLiteral("BIRTHDAY=cdate(%1)").arg(argument))), int(accepted));
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(*) FROM table_patient")),
             QStringList{accepted ? QStringLiteral("1") : QStringLiteral("0")});
    // SQLite names a column without an alias after its expression as written. mid(1, 19) takes the
    // date out of its quotes.
    if (accepted)
        QCOMPARE(rows.Value(QStringLiteral("cdate(%1)").arg(argument)).toString(), argument.mid(1, 19));
}

// Switches the log on and off around statements and then compares the whole file, so that a
// statement too many fails the test as much as one too few.
void TestHalvikAccess::monitorLogHoldsEachStatement()
{
    const QString h = Connect();
    const QString logFile = m_folder->filePath(QStringLiteral("SqlDebug.SQL"));
    QVERIFY(Execute_Ex(T(h), u"INSERT INTO table_patient (PatientName) VALUES ('off')"));
    // The log is off on a new connection, and then no file is made.
    QVERIFY(!QFileInfo::exists(logFile));

    MonitorSql(T(h), 1);
    // The text as IntoRec builds it: the assignment is split into a list of columns and a list of
    // values, and the blank before the column name is kept.
    const QString first = QStringLiteral("Insert Into table_patient ( PATIENTNAME) Values ('王五')");
    // Of the two blanks after WHERE, one comes from the condition itself, which is passed as " ID=
    // 1".
    const QString second = QStringLiteral("SELECT PatientName FROM table_patient WHERE  ID= 1");
    QVERIFY(IntoRec(T(h), u"table_patient", u" PATIENTNAME='王五'"));
    Rows rows;
    QVERIFY(Select(T(h), u"table_patient", u"PatientName", u" ID= 1", u"", rows.rs));
    MonitorSql(T(h), 0);
    // Run with the log off, so this must not show up in the file.
    QVERIFY(Execute_Ex(T(h), u"DELETE FROM table_patient WHERE ID=1"));

    // A closed connection runs nothing and so logs nothing.
    MonitorSql(T(h), 1);
    QCOMPARE(DisconnectDB(T(h)), 1);
    // Disconnecting leaves a filled recordset readable; it is the failed select that closes it.
    QVERIFY(rows->IsOpen());
    QCOMPARE(Select(T(h), u"table_patient", u"PatientName", u"", u"", rows.rs), 0);
    QVERIFY(!rows->IsOpen());
    QCOMPARE(Execute_Ex(T(h), u"DELETE FROM table_patient"), 0);
    MonitorSql(T(h), 0);

    const QString text = QString::fromUtf8(testdb::ReadFile(logFile));
    const QString stamp = QStringLiteral("@\\d\\d:\\d\\d:\\d\\d");
    // Each entry is a time of the form @hh:mm:ss directly followed by its statement. The anchors
    // allow nothing before, between or after the two entries, and escape keeps the brackets and
    // quotes of the SQL from being read as a pattern.
    const QRegularExpression shape(
        QStringLiteral("^%1%2%1%3$").arg(stamp, QRegularExpression::escape(first), QRegularExpression::escape(second)));
    QVERIFY2(shape.match(text).hasMatch(), qPrintable(text));
}

// Makes two statements fail on a connection with a user and a password, then looks through both
// logs for what must be there and what must not.
void TestHalvikAccess::failuresReachTheErrorLogWithoutSecrets()
{
    const QString secret = QStringLiteral("pw-Secret-4711");
    const QString h = Connect(QStringLiteral("Admin-Account"), secret);
    QVERIFY(!h.isEmpty());
    const QString errorLog = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DBOPLog.log"));
    // The test runs from a folder of its own, so the log it makes stays out of the build.
    const QString build = QDir(TempProgramFolder::buildProgramDir() + QStringLiteral("..")).canonicalPath();
    // The slash after the build folder keeps a neighbour whose name merely begins the same way
    // from being taken for a folder inside it.
    QVERIFY2(!QDir(QCoreApplication::applicationDirPath()).canonicalPath().startsWith(build + u'/'),
             qPrintable(QCoreApplication::applicationDirPath()));
    // Other test programs may write the same file meanwhile: this test's lines carry a mark.
    const QString missing = QStringLiteral("missing_%1").arg(QCoreApplication::applicationPid());

    MonitorSql(T(h), 1);
    Rows rows;
    QCOMPARE(Select_Ex(T(h), T(QStringLiteral("SELECT * FROM %1").arg(missing)), rows.rs), 0);
    // Nothing follows WHERE, so this fails as a syntax error and not for the missing table.
    QCOMPARE(Execute_Ex(T(h), T(QStringLiteral("DELETE FROM %1 WHERE").arg(missing))), 0);
    MonitorSql(T(h), 0);

    const QString log = QString::fromUtf8(testdb::ReadFile(errorLog));
    QStringList lines;
    // Only the lines with this process's mark count, whatever else stands in the shared file.
    for (const QString &line : log.split(u'\n')) {
        if (line.contains(missing))
            lines.append(line);
    }
    // One line for each of the two failures, in the order in which they happened.
    QCOMPARE(lines.size(), 2);
    // SQLite's result code (SQLITE_ERROR) stands as the native code.
    QVERIFY2(lines[0].contains(QStringLiteral(" Select SELECT %1 native=1 Error=no such table: %1").arg(missing)),
             qPrintable(lines[0]));
    // The check ends at "Error=", because the wording of a syntax error does not matter here.
    QVERIFY2(lines[1].contains(QStringLiteral(" Execute DELETE %1 native=1 Error=").arg(missing)),
             qPrintable(lines[1]));
    const QString monitor = QString::fromUtf8(testdb::ReadFile(m_folder->filePath(QStringLiteral("SqlDebug.SQL"))));
    // Shows that the monitor log was written and holds these statements; without that, the checks
    // for absent texts would pass on an empty file.
    QVERIFY(monitor.contains(missing));
    for (const QString &text : {log, monitor}) {
        QVERIFY(!text.contains(secret));
        QVERIFY(!text.contains(QStringLiteral("Admin-Account")));
        QVERIFY(!text.contains(m_folder->path()));
    }
}

// SetBinaryValue only sets the value aside in the recordset; Update writes it, to the one row that
// the condition of the Select addresses.
void TestHalvikAccess::longBinaryWriteNeedsExactlyOneRow()
{
    const QString h = Connect();
    QVERIFY(IntoRec(T(h), u"table_patient", u"PatientNumber='A', PatientName='x'"));
    QVERIFY(IntoRec(T(h), u"table_patient", u"PatientNumber='B', PatientName='y'"));
    QVERIFY(IntoRec(T(h), u"table_patient", u"PatientNumber='B', PatientName='z'"));
    // Zero bytes near the front and a length of 70008 show that neither a zero nor the size cuts
    // the value.
    const QByteArray bytes = QByteArray::fromHex("3c0061000000ff27") + QByteArray(70000, '\x01');

    Rows one;
    QCOMPARE(Select(T(h), u"table_patient", u"*", u" PatientNumber='A'", u"", one.rs), 1);
    QCOMPARE(one->GetRecordCount(), 1);
    // The name is given in other letters than the column's, which must make no difference.
    QVERIFY(one->SetBinaryValue(QStringLiteral("DATA"), bytes));
    QVERIFY(one->Update());
    // hex() in SQLite gives capital letters, hence toUpper.
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT hex(Data) FROM table_patient WHERE ID=1")),
             QStringList{QString::fromLatin1(bytes.toHex().toUpper())});
    // After Update the recordset shows the new value without another select.
    QCOMPARE(one.Value(QStringLiteral("Data")).toByteArray(), bytes);

    // An empty value stores no value at all.
    QVERIFY(one->SetBinaryValue(QStringLiteral("Data"), QByteArray()));
    QVERIFY(one->Update());
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT Data FROM table_patient WHERE ID=1")),
             QStringList{QStringLiteral("<null>")});

    // Two rows answer the condition: nothing is written.
    Rows two;
    QCOMPARE(Select(T(h), u"table_patient", u"*", u" PatientNumber='B'", u"", two.rs), 1);
    QVERIFY(two->SetBinaryValue(QStringLiteral("Data"), bytes));
    QVERIFY(!two->Update());
    // count(Data) counts only rows that have a value, so 0 means that neither row was written.
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(Data) FROM table_patient")),
             QStringList{QStringLiteral("0")});

    // The row was alone when read, but no longer when written: nothing is written either.
    QCOMPARE(Select(T(h), u"table_patient", u"*", u" PatientName='x' OR PatientName='q'", u"", one.rs), 1);
    QCOMPARE(one->GetRecordCount(), 1);
    QVERIFY(IntoRec(T(h), u"table_patient", u"PatientNumber='C', PatientName='q'"));
    QVERIFY(one->SetBinaryValue(QStringLiteral("Data"), bytes));
    QVERIFY(!one->Update());
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(Data) FROM table_patient")),
             QStringList{QStringLiteral("0")});

    // A text with a question mark and a colon in the condition is no parameter.
    QVERIFY(Execute_Ex(T(h), u"UPDATE table_patient SET Remark='why? :x' WHERE ID=4"));
    QCOMPARE(Select(T(h), u"table_patient", u"*", u"Remark='why? :x'", u"", one.rs), 1);
    QVERIFY(one->SetBinaryValue(QStringLiteral("Data"), "ok"));
    QVERIFY(one->Update());
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT Data FROM table_patient WHERE ID=4")),
             QStringList{QStringLiteral("ok")});

    // Only a recordset opened by Select on a table knows where to write.
    QCOMPARE(Select_Ex(T(h), u"SELECT * FROM table_patient WHERE ID=1", one.rs), 1);
    // A free statement names no single table and condition, so the value is already refused here
    // and not first at Update.
    QVERIFY(!one->SetBinaryValue(QStringLiteral("Data"), bytes));
    QCOMPARE(Select(T(h), u"table_patient", u"*", u"ID=1", u"", one.rs), 1);
    QVERIFY(!one->SetBinaryValue(QStringLiteral("NoSuchColumn"), bytes));
}

void TestHalvikAccess::transactionKeepsAllOrNothing()
{
    const QString h = Connect();
    QVERIFY(IntoRec(T(h), u"table_patient", u"PatientNumber='A', PatientName='x'"));
    // Gives each row as one text. ifnull is needed because a NULL Data would otherwise make the
    // whole text NULL.
    const auto stored = [this] {
        return testdb::Column(Db(),
                              QStringLiteral("SELECT PatientNumber || PatientName || ifnull(hex(Data), '') "
                                             "FROM table_patient ORDER BY ID"));
    };
    // Without a transaction there is nothing to end, and both calls give 0.
    QCOMPARE(CommitTrans(T(h)), 0);
    QCOMPARE(RollbackTrans(T(h)), 0);

    // Rolled back: the insert, the update and the long-binary write are all gone.
    QCOMPARE(BeginTrans(T(h)), 1);
    // Transactions do not nest: the second start is refused, and the first one goes on unharmed,
    // as the rollback below shows.
    QCOMPARE(BeginTrans(T(h)), 0);
    QVERIFY(IntoRec(T(h), u"table_patient", u"PatientNumber='B', PatientName='y'"));
    QVERIFY(UpdateRec(T(h), u"table_patient", u"PatientName='changed'", u"PatientNumber='A'"));
    Rows rows;
    // Inside the transaction the connection sees its own uncommitted row.
    QCOMPARE(Select(T(h), u"table_patient", u"*", u"PatientNumber='B'", u"", rows.rs), 1);
    QCOMPARE(rows->GetRecordCount(), 1);
    QVERIFY(rows->SetBinaryValue(QStringLiteral("Data"), "AB"));
    QVERIFY(rows->Update());
    QCOMPARE(RollbackTrans(T(h)), 1);
    // Only the row from before the transaction is left, with its old name: 'A', 'x' and no Data.
    QCOMPARE(stored(), QStringList{QStringLiteral("Ax")});

    // Committed: all of it. A long-binary write that addresses two rows writes nothing and leaves
    // the transaction going.
    QCOMPARE(BeginTrans(T(h)), 1);
    QVERIFY(IntoRec(T(h), u"table_patient", u"PatientNumber='B', PatientName='y'"));
    QVERIFY(IntoRec(T(h), u"table_patient", u"PatientNumber='B', PatientName='z'"));
    QCOMPARE(Select(T(h), u"table_patient", u"*", u"PatientNumber='B'", u"", rows.rs), 1);
    QVERIFY(rows->SetBinaryValue(QStringLiteral("Data"), "AB"));
    // Both 'B' rows answer the condition, so this write fails; the commit below must still keep
    // the rest.
    QVERIFY(!rows->Update());
    QCOMPARE(Select(T(h), u"table_patient", u"*", u"PatientName='z'", u"", rows.rs), 1);
    QVERIFY(rows->SetBinaryValue(QStringLiteral("Data"), "CD"));
    QVERIFY(rows->Update());
    QCOMPARE(CommitTrans(T(h)), 1);
    // "CD" is 4344 in hex, and only the row 'z' has it.
    QCOMPARE(stored(), (QStringList{QStringLiteral("Ax"), QStringLiteral("By"), QStringLiteral("Bz4344")}));
}

// A write from a second connection is tried during the transaction and again after it. The same
// statement fails first and then succeeds, so it was the lock that stopped it.
void TestHalvikAccess::transactionHoldsOffOtherWriters()
{
    const QString h = Connect();
    testdb::OtherConnection other(Db());
    QCOMPARE(BeginTrans(T(h)), 1);
    QVERIFY(IntoRec(T(h), u"table_patient", u"PatientNumber='A'"));
    // The transaction holds the write lock from its start: another connection writes nothing until
    // it ends.
    QVERIFY(!other.Run(QStringLiteral("INSERT INTO table_patient (PatientNumber) VALUES ('other')")));
    QCOMPARE(CommitTrans(T(h)), 1);
    QVERIFY(other.Run(QStringLiteral("INSERT INTO table_patient (PatientNumber) VALUES ('other')")));
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT PatientNumber FROM table_patient ORDER BY ID")),
             (QStringList{QStringLiteral("A"), QStringLiteral("other")}));
}

// BusyState returns whether the handle is known and writes through the pointer whether the last
// failure was a lock. The test takes it through a clean start, another error, a lock, a success
// and a commit that cannot finish.
void TestHalvikAccess::lockedDatabaseIsToldApart()
{
    const QString h = Connect();
    // Starts at -1, so that a value that was not written cannot pass for 0 or 1.
    int busy = -1;
    // No such handle, so the call itself gives 0.
    QCOMPARE(BusyState(u"254", &busy), 0);
    QCOMPARE(BusyState(T(h), &busy), 1);
    QCOMPARE(busy, 0);

    // A statement refused for another reason is no lock.
    QCOMPARE(IntoRec(T(h), u"table_patient", u"NoSuchColumn='x'"), 0);
    QCOMPARE(BusyState(T(h), &busy), 1);
    QCOMPARE(busy, 0);

    testdb::OtherConnection other(Db());
    QVERIFY(other.Lock());
    Rows rows;
    // Under the exclusive lock even reading fails.
    QCOMPARE(Select(T(h), u"table_patient", u"*", u"", u"", rows.rs), 0);
    QCOMPARE(BusyState(T(h), &busy), 1);
    QCOMPARE(busy, 1);
    QCOMPARE(BeginTrans(T(h)), 0);
    QCOMPARE(BusyState(T(h), &busy), 1);
    QCOMPARE(busy, 1);

    other.Unlock();
    // A statement that succeeds clears the busy state.
    QCOMPARE(Select(T(h), u"table_patient", u"*", u"", u"", rows.rs), 1);
    QCOMPARE(BusyState(T(h), &busy), 1);
    QCOMPARE(busy, 0);

    // Another connection reading: the transaction writes, but cannot commit while it reads; the
    // rollback after that keeps what the failed commit said.
    QCOMPARE(BeginTrans(T(h)), 1);
    QVERIFY(IntoRec(T(h), u"table_patient", u"PatientNumber='A'"));
    // BEGIN alone takes no lock; the SELECT after it takes a read lock, which the open transaction
    // keeps. That still lets another connection prepare changes but not commit them.
    QVERIFY(other.Run(QStringLiteral("BEGIN; SELECT count(*) FROM table_patient")));
    QCOMPARE(CommitTrans(T(h)), 0);
    QCOMPARE(BusyState(T(h), &busy), 1);
    QCOMPARE(busy, 1);
    // The rollback itself succeeds, yet busy stays 1, so a caller that rolls back first can still
    // ask why the commit failed.
    QCOMPARE(RollbackTrans(T(h)), 1);
    QCOMPARE(BusyState(T(h), &busy), 1);
    QCOMPARE(busy, 1);
    other.Unlock();
    // The insert went with the rollback.
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(*) FROM table_patient")),
             QStringList{QStringLiteral("0")});
}

void TestHalvikAccess::compactionShrinksAndKeepsRows()
{
    const QString h = Connect();
    // About 6 MB of random bytes, which leaves a file large enough to show the shrinking clearly.
    QVERIFY(Execute_Ex(T(h),
                       u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       u"INSERT INTO table_patient (PatientName, Data) SELECT 'p' || i, randomblob(2000) FROM n"));
    // Keeps every twentieth row: IDs 20, 40 and so on to 3000, which are 150 rows.
    QVERIFY(DeleteRec(T(h), u"table_patient", u"ID % 20 <> 0"));
    const QStringList kept =
        testdb::Column(Db(), QStringLiteral("SELECT ID || hex(Data) FROM table_patient ORDER BY ID"));
    QCOMPARE(kept.size(), 150);
    // Deleting does not shrink an SQLite file by itself; the freed pages stay in it until it is
    // compacted.
    const qint64 before = QFileInfo(Db()).size();

    QCOMPARE(CompressDB(T(h)), 1);
    // A twentieth of the rows is left, so a fifth of the old size leaves ample room for pages that
    // are not full.
    QVERIFY2(QFileInfo(Db()).size() < before / 5, qPrintable(QString::number(QFileInfo(Db()).size())));
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT ID || hex(Data) FROM table_patient ORDER BY ID")), kept);
    // Starts at the opposite of what is expected: the connection must still be open after a
    // successful compaction.
    int connected = 0;
    QCOMPARE(ConnectedState(T(h), &connected), 1);
    QCOMPARE(connected, 1);
    QCOMPARE(IntoRec(T(h), u"table_patient", u"PatientName='after'"), 1);
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(*) FROM table_patient")),
             QStringList{QStringLiteral("151")});
}

// Breaks a page in the middle of the file and leaves the header and schema readable, so that
// merely opening the file would not show the damage.
void TestHalvikAccess::damagedDatabaseIsNotConnected()
{
    // Adds rows to the database that init made. There must be enough of them that the root page of
    // the table no longer holds rows itself but points to other pages.
    QVERIFY(testdb::Create(Db(),
                           {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                           "WHERE i < 2000) INSERT INTO table_patient (PatientName, Data) "
                                           "SELECT 'p' || i, randomblob(500) FROM n")}));
    // With no row found, value(0) is an empty text, which becomes page 0 and is caught by the
    // check of root below.
    const QString root =
        testdb::Column(Db(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name='table_patient'")).value(0);
    QByteArray bytes = testdb::ReadFile(Db());
    // The SQLite header keeps the page size at bytes 16 and 17, high byte first: 10 00 in hex is
    // 4096.
    const int pageSize = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
    // The table's root page, an interior page of its tree, is overwritten; the schema page stays.
    const qsizetype offset = qsizetype(root.toInt() - 1) * pageSize;
    // Page 1 holds the header and the schema and must stay whole, and the replaced part must lie
    // inside the file.
    QVERIFY(root.toInt() > 1 && offset + pageSize <= bytes.size());
    bytes.replace(offset, pageSize, QByteArray(pageSize, '\x5A'));
    QVERIFY(m_folder->writeFile(QStringLiteral("Database2.0.mdb"), bytes));

    QVERIFY(Connect().isEmpty());
    // The refused connection must not have changed a byte, not even to mend the file.
    QCOMPARE(testdb::ReadFile(Db()), bytes);
}

void TestHalvikAccess::compactionKeepsOtherConnectionsWorking()
{
    // Two handles on the same file (another user makes another table entry).
    const QString h = Connect();
    const QString other = Connect(QStringLiteral("other"));
    QVERIFY(!other.isEmpty() && other != h);
    QVERIFY(Execute_Ex(T(h),
                       u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                       u"INSERT INTO table_patient (PatientName, Data) SELECT 'p' || i, randomblob(1000) FROM n"));
    QVERIFY(DeleteRec(T(h), u"table_patient", u"ID > 10"));

    // The second handle stays connected during the compaction.
    QCOMPARE(CompressDB(T(h)), 1);
    // The other handle still writes into the database file, not into a file left aside.
    QCOMPARE(IntoRec(T(other), u"table_patient", u"PatientName='through the other'"), 1);
    QCOMPARE(testdb::Column(Db(),
                            QStringLiteral("SELECT count(*) FROM table_patient WHERE PatientName='through the other'")),
             QStringList{QStringLiteral("1")});
    Rows rows;
    // The rows left by the deletion are 1 to 10, so the row with a greater ID is the one written
    // through the other handle, and the first handle sees it.
    QCOMPARE(Select(T(h), u"table_patient", u"PatientName", u"ID > 10", u"", rows.rs), 1);
    QCOMPARE(rows->GetRecordCount(), 1);
}

// Compacts while the folder is read-only and checks that the failure leaves the file byte for byte
// as it was.
void TestHalvikAccess::compactionInReadOnlyFolderChangesNothing()
{
    const QString h = Connect();
    QVERIFY(Execute_Ex(T(h),
                       u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                       u"INSERT INTO table_patient (PatientName, Data) SELECT 'p' || i, randomblob(1000) FROM n"));
    QVERIFY(DeleteRec(T(h), u"table_patient", u"ID > 10"));
    const QByteArray before = testdb::ReadFile(Db());
    int result = -1;
    {
        // The inner block ends the life of readOnly before the checks, so connecting again works
        // in a folder that is no longer held read-only.
        ReadOnlyFolder readOnly(m_folder->path());
        result = CompressDB(T(h));
    }
    QCOMPARE(result, 0);
    QCOMPARE(testdb::ReadFile(Db()), before);
    // No temporary copy may be left beside the database.
    QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("Temp.mdb"))));
    // A failed compaction leaves the connection closed until it is connected again.
    int connected = -1;
    QCOMPARE(ConnectedState(T(h), &connected), 1);
    QCOMPARE(connected, 0);
    // The same folder, file and user give the same handle again, now connected.
    QCOMPARE(Connect(), h);
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(*) FROM table_patient")),
             QStringList{QStringLiteral("10")});
}

void TestHalvikAccess::backupChangeRestore()
{
    const QString h = Connect();
    QVERIFY(IntoRec(T(h), u"table_patient", u" PATIENTNAME='甲' , SEX= 1"));
    QVERIFY(IntoRec(T(h), u"table_patient", u" PATIENTNAME='乙' , SEX= 2"));
    const QString query = QStringLiteral("SELECT ID || PatientName || sex FROM table_patient ORDER BY ID");
    // Read before the backup; both the copy and each restored database are compared with it.
    const QStringList original = testdb::Column(Db(), query);

    const QString backup = m_folder->filePath(QStringLiteral("backup/copy.bak"));
    QVERIFY(QDir().mkpath(QFileInfo(backup).absolutePath()));
    // An existing file at the target is replaced, even one that is no database.
    QVERIFY(m_folder->writeFile(QStringLiteral("backup/copy.bak"), "an older file in the way"));
    QCOMPARE(BackupDB(T(h), T(backup)), 1);
    QCOMPARE(testdb::Column(backup, query), original);
    // The folder of the backup holds the copy alone, with no helper file left, hidden ones
    // included.
    QCOMPARE(QDir(QFileInfo(backup).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("copy.bak")});
    // A missing folder makes the backup fail.
    QCOMPARE(BackupDB(T(h), T(m_folder->filePath(QStringLiteral("no/such/folder/copy.bak")))), 0);
    // The database cannot be its own backup.
    QCOMPARE(BackupDB(T(h), T(Db())), 0);

    // The content must differ from the backup before the restore, or an idle ResumeDB would pass
    // unnoticed.
    QVERIFY(DeleteRec(T(h), u"table_patient", u""));
    QVERIFY(IntoRec(T(h), u"table_patient", u" PATIENTNAME='丙'"));
    QCOMPARE(ResumeDB(T(h), T(backup)), 1);
    QCOMPARE(testdb::Column(Db(), query), original);

    // The connection works on the restored content.
    Rows rows;
    QCOMPARE(Select(T(h), u"table_patient", u"PatientName", u"", u"ID", rows.rs), 1);
    QCOMPARE(rows->GetRecordCount(), 2);
    QCOMPARE(rows.Value(QStringLiteral("PatientName")).toString(), QStringLiteral("甲"));
    QCOMPARE(IntoRec(T(h), u"table_patient", u" PATIENTNAME='丁'"), 1);
    QCOMPARE(testdb::Column(Db(), QStringLiteral("SELECT count(*) FROM table_patient")),
             QStringList{QStringLiteral("3")});

    // Backup and restore work on a closed connection as well.
    QCOMPARE(DisconnectDB(T(h)), 1);
    // This restore also has to take away the row added after the first one, so the two original
    // rows are back.
    QCOMPARE(ResumeDB(T(h), T(backup)), 1);
    QCOMPARE(testdb::Column(Db(), query), original);
}

// Tries four files that are no usable database, and after each one checks that the current
// database is unchanged to the byte.
void TestHalvikAccess::restoreRefusesWhatIsNoDatabase()
{
    const QString h = Connect();
    QVERIFY(IntoRec(T(h), u"table_patient", u" PATIENTNAME='keep'"));
    // Taken after the insert, so that it includes the row 'keep'.
    const QByteArray before = testdb::ReadFile(Db());

    // A real SQLite file has a zero byte after "SQLite format 3"; here a blank stands in its
    // place, so comparing only the visible words would let this file through.
    QVERIFY(m_folder->writeFile(QStringLiteral("notes.txt"), "SQLite format 3 is what this is not"));
    QByteArray damaged = before;
    // The file header is 100 bytes long; the bytes after it, 100 to 499, belong to the tree of the
    // first page.
    damaged.replace(100, 400, QByteArray(400, '\x7f')); // header kept, first page broken
    QVERIFY(m_folder->writeFile(QStringLiteral("damaged.mdb"), damaged));
    // SQLite itself opens an empty file as an empty database, so a restore from it would lose the
    // rows if it were not refused.
    QVERIFY(m_folder->writeFile(QStringLiteral("empty.mdb"), QByteArray()));
    for (const QString &name : {QStringLiteral("notes.txt"), QStringLiteral("damaged.mdb"), QStringLiteral("empty.mdb"),
                                QStringLiteral("missing.mdb")}) {
        QCOMPARE(ResumeDB(T(h), T(m_folder->filePath(name))), 0);
        QCOMPARE(testdb::ReadFile(Db()), before);
    }
    // Trying to read the missing file must not create it.
    QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("missing.mdb"))));
    Rows rows;
    // The connection still works after the refused restores and gives the old row.
    QCOMPARE(Select(T(h), u"table_patient", u"PatientName", u"", u"", rows.rs), 1);
    QCOMPARE(rows.Value(QStringLiteral("PatientName")).toString(), QStringLiteral("keep"));
}

// Runs the tests under a QCoreApplication, without a display. The class with Q_OBJECT stands in
// this source file, so the output of moc is included after it.
QTEST_GUILESS_MAIN(TestHalvikAccess)
#include "tst_halvik_access.moc"
