// The medical record's long-binary columns through libMorvel.so: whole values written and read
// back byte for byte, empty writes, rows that are not exactly one, and the block release; and
// the reads on the server kinds, against a PostgreSQL server of the test's own.

#include "assessment_db/tests/MorvelTestFolder.h"
#include "assessment_db/tests/MorvelTestRecords.h"
#include "assessment_db/tests/MorvelTestServer.h"

#include <QTest>

#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using GetEx = int (*)(const char16_t *, unsigned char **, qint32 *);
using SetEx = int (*)(const char16_t *, const unsigned char *, qint32);
using Get = int (*)(const Ctable_medicalrecord *, unsigned char **, qint32 *);
using Set = int (*)(const Ctable_medicalrecord *, const unsigned char *, qint32);

// Ties the four exports of one long-binary column to its name, so that one test body can run over
// every column. The Ex forms address the row by a where text, the other two by a record used as a
// filter.
struct ColumnExports
{
    QString column;
    GetEx getEx;
    SetEx setEx;
    Get get;
    Set set;
};

const QList<ColumnExports> &Columns()
{
    // Built at the first call and shared by the data functions afterwards. The name and the four
    // pointers of an entry must belong to the same column, since the tests use the name to check
    // with SQL what the pointers did.
    static const QList<ColumnExports> columns = {
        {u"AnswerSheet"_s, Get_table_medicalrecord_AnswerSheet_Ex, Set_table_medicalrecord_AnswerSheet_Ex,
         Get_table_medicalrecord_AnswerSheet, Set_table_medicalrecord_AnswerSheet},
        {u"Brevlons"_s, Get_table_medicalrecord_Brevlons_Ex, Set_table_medicalrecord_Brevlons_Ex,
         Get_table_medicalrecord_Brevlons, Set_table_medicalrecord_Brevlons},
        {u"DiagnosisInfo"_s, Get_table_medicalrecord_DiagnosisInfo_Ex, Set_table_medicalrecord_DiagnosisInfo_Ex,
         Get_table_medicalrecord_DiagnosisInfo, Set_table_medicalrecord_DiagnosisInfo},
    };
    return columns;
}

// The pointer borrows the array's own buffer, so the array must outlive the call it is passed to
// and stay unmodified meanwhile.
const unsigned char *Bytes(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

// UTF-16LE XML with its terminating zero, as the assessment module writes it.
QByteArray Utf16Xml(const QString &xml)
{
    // One code unit more than size() takes in the terminating zero, and each unit is two bytes:
    // "<a/>" has 4 units and gives (4 + 1) * 2 = 10 bytes.
    QByteArray bytes(reinterpret_cast<const char *>(xml.utf16()), (xml.size() + 1) * 2);
    return bytes;
}

// Selects exactly one of the two rows that init adds. Both have the patient number P1, so it is
// the record name that tells them apart.
const QString KeyWhere = u"PatientNumber='P1' AND RecordName='R1'"_s;

} // namespace

// Lets a ColumnExports travel through the test data table as a QVariant. The macro has to stand at
// global scope, outside the unnamed namespace, and before the first addColumn or QFETCH of the
// type.
Q_DECLARE_METATYPE(ColumnExports)

class TestMorvelBinary : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each of its data rows, so no
    // row sees what an earlier one wrote.
    void init();
    void roundTrip_data();
    void roundTrip();
    void emptyWriteStoresNull_data();
    void emptyWriteStoresNull();
    void rowsOtherThanOneAreLeftAlone();
    void filterWrappersAddressTheirRow();
    void textColumnIsNotBinary();
    void columnValueOfEveryKind_data();
    void columnValueOfEveryKind();
    void negativeCountAndNullPointers();
    void freeDataBufTakesBackOnlyItsOwnBlocks();
    void serverKindsReadTheColumnOfItsName_data();
    void serverKindsReadTheColumnOfItsName();

private:
    void addRecord(const QString &patientNumber, const QString &recordName);
    std::unique_ptr<MorvelTestFolder> m_db;
    MorvelTestServer m_server; // started by the first test that needs it
};

void TestMorvelBinary::init()
{
    m_db = std::make_unique<MorvelTestFolder>();
    QVERIFY(m_db->Open());
    // Two rows of the same patient: PatientNumber='P1' then selects both, which the tests use as
    // their case of more than one row.
    addRecord(u"P1"_s, u"R1"_s);
    addRecord(u"P1"_s, u"R2"_s);
}

void TestMorvelBinary::addRecord(const QString &patientNumber, const QString &recordName)
{
    const Ctable_medicalrecord record = MedicalRecordOf(patientNumber, recordName);
    // A failure here returns from the helper only, but it is recorded, and Qt Test does not run a
    // test function whose init has failed.
    QCOMPARE(table_medicalrecordAddRec(&record), 1);
}

// Four values for each of the three columns, 12 rows in all, from ten bytes up to a megabyte.
void TestMorvelBinary::roundTrip_data()
{
    QTest::addColumn<ColumnExports>("exports");
    QTest::addColumn<QByteArray>("value");
    const QByteArray everyByte = [] {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        return bytes;
    }();
    for (const ColumnExports &exports : Columns()) {
        const QByteArray ascii = exports.column.toLatin1();
        // The length is given because the value has zero bytes in it: without it the array would
        // end before the first zero and hold one byte instead of ten.
        QTest::newRow((ascii + " ten bytes").constData())
            << exports << QByteArray("\x01\x00\x02\xff\x00\x00\x7f\x80\x00\x09", 10);
        QTest::newRow((ascii + " every byte").constData()) << exports << everyByte;
        // Single quotes, the SQL comment mark, a backslash and non-ASCII text would break or
        // change the value if it were pasted into a statement as text.
        QTest::newRow((ascii + " xml").constData())
            << exports << Utf16Xml(u"<root tagname=\"root\" 诊断=\"焦虑 'a' -- \\\"/>"_s);
        // 256 bytes repeated 4096 times make 1,048,576 bytes, a value too large for a small fixed
        // buffer.
        QTest::newRow((ascii + " large").constData()) << exports << everyByte.repeated(4096);
    }
}

void TestMorvelBinary::roundTrip()
{
    QFETCH(ColumnExports, exports);
    QFETCH(QByteArray, value);
    QCOMPARE(exports.setEx(T(KeyWhere), Bytes(value), qint32(value.size())), 1);
    // Checked with SQLite before the get export is tried, so a set and a get that are wrong in
    // matching ways cannot hide each other.
    QCOMPARE(m_db->Scalar(u"SELECT %1 FROM table_medicalrecord WHERE %2"_s.arg(exports.column, KeyWhere)).toByteArray(),
             value);

    unsigned char *block = nullptr;
    qint32 count = -1;
    QCOMPARE(exports.getEx(T(KeyWhere), &block, &count), 1);
    QVERIFY(block);
    QCOMPARE(count, qint32(value.size()));
    // The block goes on for four zero bytes that the count leaves out. For the ten-byte value the
    // count is 10 and 14 bytes are compared, the last four of them zero, so a caller can read the
    // block as zero-terminated UTF-16.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), count + 4), value + QByteArray(4, '\0'));
    FreeDataBuf(block);

    // The other row and the other columns are untouched.
    QVERIFY(m_db->Scalar(u"SELECT %1 IS NULL FROM table_medicalrecord WHERE RecordName='R2'"_s.arg(exports.column))
                .toBool());
    // IS NULL gives 1 or 0 in SQLite, so the sum is 2 exactly when one of the three columns holds
    // a value, the one just written.
    QCOMPARE(m_db->Scalar(u"SELECT (AnswerSheet IS NULL) + (Brevlons IS NULL) + (DiagnosisInfo IS NULL) "
                          "FROM table_medicalrecord WHERE %1"_s.arg(KeyWhere))
                 .toInt(),
             2);
}

void TestMorvelBinary::emptyWriteStoresNull_data()
{
    QTest::addColumn<ColumnExports>("exports");
    // Chooses between the two ways to write nothing: a valid pointer with count 0, or a null
    // pointer with a count that is not 0.
    QTest::addColumn<bool>("nullData");
    for (const ColumnExports &exports : Columns()) {
        QTest::newRow((exports.column.toLatin1() + " count 0").constData()) << exports << false;
        QTest::newRow((exports.column.toLatin1() + " null data").constData()) << exports << true;
    }
}

void TestMorvelBinary::emptyWriteStoresNull()
{
    QFETCH(ColumnExports, exports);
    QFETCH(bool, nullData);
    const QByteArray value = Utf16Xml(u"<AnswerSheet/>"_s);
    // A real value goes in first, so the NULL found below can only come from the empty write that
    // follows.
    QCOMPARE(exports.setEx(T(KeyWhere), Bytes(value), qint32(value.size())), 1);
    // Both forms succeed with 1 and clear the column. With the null pointer the count of 8 does
    // not matter, as there is nothing to read from.
    if (nullData)
        QCOMPARE(exports.setEx(T(KeyWhere), nullptr, 8), 1);
    else
        QCOMPARE(exports.setEx(T(KeyWhere), Bytes(value), 0), 1);
    QVERIFY(
        m_db->Scalar(u"SELECT %1 IS NULL FROM table_medicalrecord WHERE %2"_s.arg(exports.column, KeyWhere)).toBool());

    // The outputs start at values a get would not produce by itself. A column without a value
    // makes the get return 0 and leave both as they were, so a caller must look at the result
    // before using the block.
    unsigned char sentinel = 0;
    unsigned char *block = &sentinel;
    qint32 count = 99;
    QCOMPARE(exports.getEx(T(KeyWhere), &block, &count), 0);
    QCOMPARE(block, &sentinel);
    QCOMPARE(count, 99);
}

void TestMorvelBinary::rowsOtherThanOneAreLeftAlone()
{
    const QByteArray value("abc", 3);
    // The three conditions select two rows, no row and, as an empty where restricts nothing, both
    // rows again. A write needs exactly one row; otherwise it returns 0 and changes none, which
    // the count of filled columns shows each time.
    for (const QString &where : {u"PatientNumber='P1'"_s, u"RecordName='none'"_s, u""_s}) {
        QCOMPARE(Set_table_medicalrecord_AnswerSheet_Ex(T(where), Bytes(value), 3), 0);
        QCOMPARE(m_db->Scalar(u"SELECT COUNT(*) FROM table_medicalrecord WHERE AnswerSheet IS NOT NULL"_s).toInt(), 0);
    }
    // With a value now in R1, the failed gets below are due to the number of rows and not to an
    // empty column.
    QCOMPARE(Set_table_medicalrecord_AnswerSheet_Ex(T(KeyWhere), Bytes(value), 3), 1);
    unsigned char *block = nullptr;
    qint32 count = 0;
    QCOMPARE(Get_table_medicalrecord_AnswerSheet_Ex(u"PatientNumber='P1'", &block, &count), 0);
    QCOMPARE(Get_table_medicalrecord_AnswerSheet_Ex(u"RecordName='none'", &block, &count), 0);
    QVERIFY(!block);
    // A generic write to a column the table does not have changes nothing.
    const qint32 three = 3;
    // The column and table names are arguments of the generic export, so a wrong one shows up only
    // at run time, as a result of 0.
    QCOMPARE(SetBinaryDataEx(u"table_medicalrecord", u"NoSuchColumn", T(KeyWhere), Bytes(value), &three), 0);
    QCOMPARE(SetBinaryDataEx(u"no_such_table", u"AnswerSheet", T(KeyWhere), Bytes(value), &three), 0);
}

void TestMorvelBinary::filterWrappersAddressTheirRow()
{
    const QList<Ctable_medicalrecord> rows = MedicalRecords();
    QCOMPARE(rows.size(), 2);
    const QByteArray first("first"), second("second");
    Ctable_medicalrecord byId;
    // The second row is R2, while the key filter in the loop names R1, so the two filters address
    // different rows.
    byId.ID = rows[1].ID;
    byId.RecordName = u"R1"_s; // the ID alone counts
    for (const ColumnExports &exports : Columns()) {
        // Both rows are written before either is read, each with a value of its own, so a wrapper
        // that addressed the wrong row would read back the other one's value.
        QCOMPARE(exports.set(&byId, Bytes(second), qint32(second.size())), 1);
        // No ID is set in this filter, so the patient number and record name pick the row.
        const Ctable_medicalrecord byKey = MedicalRecordOf(u"P1"_s, u"R1"_s);
        QCOMPARE(exports.set(&byKey, Bytes(first), qint32(first.size())), 1);

        unsigned char *block = nullptr;
        qint32 count = 0;
        QCOMPARE(exports.get(&byId, &block, &count), 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), count), second);
        FreeDataBuf(block);
        QCOMPARE(exports.get(&byKey, &block, &count), 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), count), first);
        FreeDataBuf(block);

        // An all-unset filter addresses every row: with two rows nothing is written.
        const Ctable_medicalrecord unset;
        QCOMPARE(exports.set(&unset, Bytes(first), qint32(first.size())), 0);
        QCOMPARE(exports.get(&unset, &block, &count), 0);
    }
    // With one row left, the all-unset filter finds it.
    QCOMPARE(table_medicalrecordDelRec(&byId), 1);
    const Ctable_medicalrecord unset;
    // The remaining row, R1, got "first" in this column in the loop, so reading "second" from it
    // proves that this write took place.
    QCOMPARE(Set_table_medicalrecord_Brevlons(&unset, Bytes(second), qint32(second.size())), 1);
    QCOMPARE(m_db->Scalar(u"SELECT Brevlons FROM table_medicalrecord"_s).toByteArray(), second);
}

// The generic binary read refuses a column that holds text: it returns 0 and leaves the block and
// the count as they were. GetColumnValueEx is the export that reports text, as its own kind.
void TestMorvelBinary::textColumnIsNotBinary()
{
    unsigned char *block = nullptr;
    qint32 count = -1;
    QCOMPARE(GetBinaryDataEx(u"table_medicalrecord", u"RecordName", T(KeyWhere), &block, &count), 0);
    QVERIFY(!block);
    QCOMPARE(count, -1);
}

void TestMorvelBinary::columnValueOfEveryKind_data()
{
    QTest::addColumn<QString>("stored"); // an SQL expression
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("value");
    // SQLite stores a value of any type in the column, so each row can put another one there. A
    // block is expected for bytes and for valid text only; the other kinds come with an empty
    // value.
    QTest::newRow("no value") << u"NULL"_s << int(MorvelColumnWithoutValue) << QByteArray();
    // A blob of length zero counts as no value, just as NULL does, and so does the empty text
    // further down.
    QTest::newRow("no bytes") << u"x''"_s << int(MorvelColumnWithoutValue) << QByteArray();
    QTest::newRow("bytes") << u"x'00ff41'"_s << int(MorvelColumnBytes) << QByteArray("\x00\xff\x41", 3);
    // Text comes back as UTF-16 with a count that leaves out the terminating zero, hence the two
    // bytes cut off: 8 characters make a count of 16.
    QTest::newRow("text") << u"'<a>诊</a>'"_s << int(MorvelColumnText) << Utf16Xml(u"<a>诊</a>"_s).chopped(2);
    QTest::newRow("no characters") << u"''"_s << int(MorvelColumnWithoutValue) << QByteArray();
    // Character 65279 is U+FEFF. It is kept as the first character of the value: five code units,
    // 10 bytes.
    QTest::newRow("text with a byte-order mark")
        << u"char(65279) || '<a/>'"_s << int(MorvelColumnText) << Utf16Xml(u"\ufeff<a/>"_s).chopped(2);
    // The byte d5 opens a two-byte sequence in UTF-8, but ef cannot continue one. Such text is
    // reported as a kind of its own, without a block, instead of being converted with replacement
    // characters.
    QTest::newRow("text not in UTF-8") << u"CAST(x'd5efb6cf' AS TEXT)"_s << int(MorvelColumnInvalidText)
                                       << QByteArray();
    QTest::newRow("integer") << u"42"_s << int(MorvelColumnOtherValue) << QByteArray();
    QTest::newRow("real") << u"4.5"_s << int(MorvelColumnOtherValue) << QByteArray();
}

void TestMorvelBinary::columnValueOfEveryKind()
{
    QFETCH(QString, stored);
    QFETCH(int, kind);
    QFETCH(QByteArray, value);
    // The expression goes into the statement unquoted, so that NULL, a blob literal or a CAST is
    // evaluated by SQLite. The set exports take bytes and could not store text or numbers.
    QVERIFY(m_db->Execute(u"UPDATE table_medicalrecord SET Brevlons=%1 WHERE %2"_s.arg(stored, KeyWhere)));
    qint32 read = -1;
    unsigned char *block = nullptr;
    qint32 count = -1;
    // The result tells only that one row was read; what it held is in the kind. A NULL column
    // therefore gives 1 here, where the binary get gives 0.
    QCOMPARE(GetColumnValueEx(u"table_medicalrecord", u"Brevlons", T(KeyWhere), &read, &block, &count), 1);
    QCOMPARE(read, kind);
    // Kinds without content leave the block null and the count at its starting -1.
    if (value.isEmpty()) {
        QVERIFY(!block);
        QCOMPARE(count, -1);
    } else {
        QVERIFY(block);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), count), value);
    }
    FreeDataBuf(block);
    // A where that selects no row, or two, reads nothing.
    QCOMPARE(GetColumnValueEx(u"table_medicalrecord", u"Brevlons", u"RecordName='none'", &read, &block, &count), 0);
    QCOMPARE(GetColumnValueEx(u"table_medicalrecord", u"Brevlons", u"PatientNumber='P1'", &read, &block, &count), 0);
}

void TestMorvelBinary::negativeCountAndNullPointers()
{
    const QByteArray value("abc");
    QCOMPARE(Set_table_medicalrecord_DiagnosisInfo_Ex(T(KeyWhere), Bytes(value), 3), 1);
    // A negative count is refused, unlike a count of 0, which would clear the column. The read
    // below confirms that "abc" is still there after both refused writes.
    QCOMPARE(Set_table_medicalrecord_DiagnosisInfo_Ex(T(KeyWhere), Bytes(value), -1), 0);
    QCOMPARE(SetBinaryDataEx(u"table_medicalrecord", u"DiagnosisInfo", T(KeyWhere), Bytes(value), nullptr), 0);
    QCOMPARE(m_db->Scalar(u"SELECT DiagnosisInfo FROM table_medicalrecord WHERE %1"_s.arg(KeyWhere)).toByteArray(),
             value);
    unsigned char *block = nullptr;
    qint32 count = 0;
    // Either output pointer missing makes the get fail, and the block stays null, so there is
    // nothing to free.
    QCOMPARE(GetBinaryDataEx(u"table_medicalrecord", u"DiagnosisInfo", T(KeyWhere), nullptr, &count), 0);
    QCOMPARE(GetBinaryDataEx(u"table_medicalrecord", u"DiagnosisInfo", T(KeyWhere), &block, nullptr), 0);
    // A null record is an error and not an all-unset filter, which would address every row.
    QCOMPARE(Get_table_medicalrecord_DiagnosisInfo(nullptr, &block, &count), 0);
    QCOMPARE(Set_table_medicalrecord_DiagnosisInfo(nullptr, Bytes(value), 3), 0);
    QVERIFY(!block);
}

void TestMorvelBinary::freeDataBufTakesBackOnlyItsOwnBlocks()
{
    const QByteArray value("0123456789");
    QCOMPARE(Set_table_medicalrecord_AnswerSheet_Ex(T(KeyWhere), Bytes(value), 10), 1);
    unsigned char *first = nullptr, *second = nullptr;
    qint32 count = 0;
    // Each read hands out a block of its own, even for the same value, and each has to be given
    // back separately.
    QCOMPARE(Get_table_medicalrecord_AnswerSheet_Ex(T(KeyWhere), &first, &count), 1);
    QCOMPARE(Get_table_medicalrecord_AnswerSheet_Ex(T(KeyWhere), &second, &count), 1);
    QVERIFY(first != second);

    // Blocks that Morvel did not hand out are left alone; freeing them here would fail loudly if
    // Morvel had freed them already.
    auto *foreign = static_cast<unsigned char *>(std::malloc(16));
    FreeDataBuf(foreign);
    std::free(foreign);
    // Giving a stack address to the C library's free would be undefined, so this call is harmless
    // only if the address is first looked up among the blocks handed out.
    unsigned char onStack[4] = {};
    FreeDataBuf(onStack);
    FreeDataBuf(nullptr);
    FreeDataBuf(first + 1); // inside a block, not a block

    FreeDataBuf(first);
    FreeDataBuf(first); // already freed: nothing happens
    // The second block still holds its bytes after the first was given back twice, so a repeated
    // release does not reach another block.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(second), 10), value);
    FreeDataBuf(second);
}

void TestMorvelBinary::serverKindsReadTheColumnOfItsName_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<ColumnExports>("exports");
    QTest::addColumn<bool>("held");
    // Each kind gets three rows with a value and two without, since the answer sheet has no row
    // without one: 10 rows in all.
    for (const auto &[kind, name] : {std::pair(DbKindSqlServer, "SQL Server"), std::pair(DbKindOracle, "Oracle")}) {
        for (const ColumnExports &exports : Columns()) {
            const QByteArray column = exports.column.toLatin1();
            QTest::addRow("%s: %s", name, column.constData()) << int(kind) << exports << true;
            if (exports.column != u"AnswerSheet"_s)
                QTest::addRow("%s: %s without a value", name, column.constData()) << int(kind) << exports << false;
        }
    }
}

// The server kinds select every column of the row whatever column is asked for, the answer sheet
// first: each column reads the value it holds, or none.
void TestMorvelBinary::serverKindsReadTheColumnOfItsName()
{
    QFETCH(int, kind);
    QFETCH(ColumnExports, exports);
    QFETCH(bool, held);
    QString why;
    // Without a server the row is skipped and not failed. Later rows get the first start's outcome
    // again, so they skip as well without another attempt.
    if (!m_server.Start(why))
        QSKIP(qPrintable(u"the PostgreSQL test server cannot start: "_s + why));
    // Each column holds a value of its own.
    const auto valueOf = [&](const QString &column) {
        // The condition is (held || another column). With Brevlons not held, Brevlons is null
        // while the other two columns still hold <AnswerSheet/> and <DiagnosisInfo/>, so a read of
        // the wrong column gives bytes where none are expected.
        return held || column != exports.column ? Utf16Xml(u"<%1/>"_s.arg(column)) : QByteArray();
    };
    QVERIFY(m_server.StoreOnlyRecord(u"P1"_s, u"R1"_s, valueOf(u"AnswerSheet"_s), valueOf(u"Brevlons"_s),
                                     valueOf(u"DiagnosisInfo"_s)));
    // Moves Morvel's connection from the SQLite copy that init opened to the server; the same
    // where text then addresses the server's row.
    QVERIFY(m_server.Connect(DbKind(kind)));
    const QByteArray value = valueOf(exports.column);

    unsigned char *block = nullptr;
    qint32 count = 0;
    QCOMPARE(exports.getEx(T(KeyWhere), &block, &count), held ? 1 : 0);
    // If no value was held, the block is still null and the count 0, which makes an empty array
    // equal to the expected one.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), count), value);
    FreeDataBuf(block);

    // Reset because the pointer still has the address of the freed block, and a read without a
    // value would leave it there for the last FreeDataBuf.
    block = nullptr;
    count = 0;
    qint32 read = -1;
    // One row is found in either case, so the result is 1 even without a value; only the kind
    // tells the two apart.
    QCOMPARE(GetColumnValueEx(u"table_medicalrecord", T(exports.column), T(KeyWhere), &read, &block, &count), 1);
    QCOMPARE(read, held ? qint32(MorvelColumnBytes) : qint32(MorvelColumnWithoutValue));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), count), value);
    FreeDataBuf(block);
}

QTEST_GUILESS_MAIN(TestMorvelBinary)
#include "tst_morvel_binary.moc"
