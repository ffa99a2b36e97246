// The SQL monitor log and the database-operation error log.

#include "db_adapter/src/DebugLog.h"
#include "db_adapter/tests/TestDatabase.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

using namespace halvik;

// Exercises two log writers on real files: CDebugLog, which records whole SQL statements in the
// current directory, and CKelLog, which records failed operations in a folder it is given. Every
// test, and every data row, starts in a new folder that is also made the current directory, so no
// log content passes from one to the next. Tests prepare a file if they need one, write through
// the log object, then read the bytes back and check content, rotation and permissions. The two
// logs treat values in opposite ways: the monitor log must keep a statement unchanged, while the
// error log must drop the values from both statement and driver message.
class TestHalvikLogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offLogWritesNothing();
    void entriesAreStampAndWholeStatement();
    void rotatesFromExactlyTheLimit_data();
    void rotatesFromExactlyTheLimit();
    void exitLineWhenOnAtTheEnd();
    void monitorLogIsItsOwnersAlone_data();
    void monitorLogIsItsOwnersAlone();
    void errorLogAppendsOneLinePerFailure();
    void errorLogKeepsNoValues();
    void driverMessagesLoseTheirValues_data();
    void driverMessagesLoseTheirValues();
    void errorLogIsMovedAsideFromTheLimit();

private:
    QString LogFile() const { return m_folder->filePath(QStringLiteral("SqlDebug.SQL")); }
    QString OldFile() const { return m_folder->filePath(QStringLiteral("SqlDebugOld.SQL")); }

    // Held by pointer so that init can make a new folder for each run and cleanup can drop it.
    std::unique_ptr<TempProgramFolder> m_folder;
    QString m_previousDir;
};

// Pattern for the time before each monitor entry, such as @12:34:56, which is nine characters. It
// has no anchors, so it can be used several times within one expression.
static const QString Stamp = QStringLiteral("@\\d\\d:\\d\\d:\\d\\d");

// What a driver says: its message, and the SQLSTATE and native code where it gives them.
static DriverError Said(const QString &message, const QString &sqlState = QString(),
                        const QString &nativeCode = QString())
{
    // The fields are filled in the order SQLSTATE, native code, message, while this helper takes
    // the message first because most callers give nothing else.
    return {sqlState, nativeCode, message};
}

void TestHalvikLogs::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder->path()));
}

void TestHalvikLogs::cleanup()
{
    // The directory has to be left before the folder object is destroyed, since until now it is
    // the process's current directory.
    QDir::setCurrent(m_previousDir);
    m_folder.reset();
}

void TestHalvikLogs::offLogWritesNothing()
{
    // A new log is off until SetEnabled(true), and while off it does not even create an empty
    // file.
    CDebugLog log;
    log.Write(QStringLiteral("SELECT 1"));
    QVERIFY(!QFileInfo::exists(LogFile()));
}

// Statements must arrive exactly as given. The first has a double space, the second has 3000 wide
// characters and a trailing space, so trimming, folding of spaces or cutting to a fixed length
// would each break the match.
void TestHalvikLogs::entriesAreStampAndWholeStatement()
{
    CDebugLog log;
    log.SetEnabled(true);
    const QString first = QStringLiteral("SELECT * FROM table_patient WHERE  PATIENTNAME='张三'");
    const QString second = QStringLiteral("UPDATE t SET a='") + QString(3000, u'长') + QStringLiteral("' ");
    log.Write(first);
    log.Write(second);
    // Switching off first matters: a log destroyed while on adds an exit line.
    log.SetEnabled(false);
    const QString text = QString::fromUtf8(testdb::ReadFile(LogFile()));
    // The statements are escaped because characters such as * have a meaning in a pattern. No
    // separator stands between the entries; the @ of the next stamp directly follows the previous
    // statement.
    const QRegularExpression shape(
        QStringLiteral("^%1%2%1%3$").arg(Stamp, QRegularExpression::escape(first), QRegularExpression::escape(second)));
    QVERIFY2(shape.match(text).hasMatch(), qPrintable(text.left(200)));
}

void TestHalvikLogs::rotatesFromExactlyTheLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("rotated");
    // The size before the write decides, not the size after it. One byte short, the entry is still
    // appended and takes the file beyond the limit; rotation is then left to a later write.
    QTest::newRow("one byte short") << int(CDebugLog::RotationSize - 1) << false;
    QTest::newRow("at the limit") << int(CDebugLog::RotationSize) << true;
}

void TestHalvikLogs::rotatesFromExactlyTheLimit()
{
    QFETCH(int, size);
    QFETCH(bool, rotated);
    const QByteArray before(size, 'x');
    QVERIFY(m_folder->writeFile(QStringLiteral("SqlDebug.SQL"), before));
    CDebugLog log;
    log.SetEnabled(true);
    log.Write(QStringLiteral("SELECT 2"));
    log.SetEnabled(false);
    const QByteArray after = testdb::ReadFile(LogFile());
    if (rotated) {
        // The full file is moved whole, and the entry that triggered the move becomes the first
        // one in the new file.
        QCOMPARE(testdb::ReadFile(OldFile()), before);
        QVERIFY(
            QRegularExpression(QStringLiteral("^%1SELECT 2$").arg(Stamp)).match(QString::fromUtf8(after)).hasMatch());
    } else {
        QVERIFY(!QFileInfo::exists(OldFile()));
        QCOMPARE(after.left(size), before);
        // The stamp takes 9 bytes and "SELECT 2" takes 8, so exactly 17 bytes are added and no
        // line end.
        QCOMPARE(after.size(), size + 9 + 8);
    }
}

// The inner block ends the log's life while it is still on, which makes the destructor write the
// closing entry. That entry carries the date, which the ordinary stamps lack, and ends with an
// empty line.
void TestHalvikLogs::exitLineWhenOnAtTheEnd()
{
    {
        CDebugLog log;
        log.SetEnabled(true);
        log.Write(QStringLiteral("SELECT 3"));
    }
    const QString text = QString::fromUtf8(testdb::ReadFile(LogFile()));
    const QRegularExpression shape(
        QStringLiteral("^%1SELECT 3%1>>>>>> exit @\\d{4}-\\d\\d-\\d\\d <<<<<<\\n\\n$").arg(Stamp));
    QVERIFY2(shape.match(text).hasMatch(), qPrintable(text));
}

void TestHalvikLogs::monitorLogIsItsOwnersAlone_data()
{
    // What the log file holds before (null: no file) and whether the entry rotates it.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("rotated");
    // A default QByteArray is null, which the test tells apart from an existing file through
    // isNull().
    QTest::newRow("new") << QByteArray() << false;
    QTest::newRow("open to others") << QByteArray("earlier entry") << false;
    QTest::newRow("open to others, at the rotation size") << QByteArray(CDebugLog::RotationSize, 'x') << true;
}

// The monitor log holds patient data in clear text, so group and others must have no read or write
// access. That must hold for a file the log creates, for an older file that was readable before,
// and for the file set aside by rotation.
void TestHalvikLogs::monitorLogIsItsOwnersAlone()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, rotated);
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // The usual mask, which lets others read what is created without a mode of its own.
    const mode_t previousMask = ::umask(022);
    if (!before.isNull()) {
        QVERIFY(m_folder->writeFile(QStringLiteral("SqlDebug.SQL"), before));
        // Checks the starting point: if the prepared file were already private, the permission
        // checks below would prove nothing.
        QVERIFY(QFileInfo(LogFile()).permissions() & QFileDevice::ReadOther);
    }
    {
        CDebugLog log;
        log.SetEnabled(true);
        log.Write(QStringLiteral("SELECT * FROM table_patient WHERE PatientName='张三'"));
        log.SetEnabled(false);
    }
    ::umask(previousMask);
    const QByteArray after = testdb::ReadFile(LogFile());
    QVERIFY(after.endsWith("SELECT * FROM table_patient WHERE PatientName='张三'"));
    // The owner must keep access; a mode of zero would otherwise satisfy the next check as well.
    QVERIFY(QFileInfo(LogFile()).permissions() & QFileDevice::ReadOwner);
    QCOMPARE(QFileInfo(LogFile()).permissions() & others, QFileDevice::Permissions());
    if (rotated) {
        QCOMPARE(testdb::ReadFile(OldFile()), before);
        // Renaming a file keeps its mode, so the old file, readable by others until now, needs its
        // permissions narrowed as well.
        QCOMPARE(QFileInfo(OldFile()).permissions() & others, QFileDevice::Permissions());
    } else if (!before.isNull()) {
        // Narrowing the access must not truncate or replace the file: the earlier entry is still
        // at its start.
        QVERIFY(after.startsWith(before));
    }
}

// Each failure becomes one line: time, operation, the statement's verb and table, then the
// driver's message. A line end inside the message turns into a space, so a reader can rely on one
// line per failure.
void TestHalvikLogs::errorLogAppendsOneLinePerFailure()
{
    QVERIFY(m_folder->writeFile(QStringLiteral("DBOPLog.log"), "earlier line\n"));
    CKelLog log(m_folder->path());
    log.Write(QStringLiteral("Select"), Said(QStringLiteral("no such table: x\nUnable to execute statement")),
              QStringLiteral("SELECT *\nFROM x"));
    log.Write(QStringLiteral("Execute"), Said(QStringLiteral("near \"FRM\": syntax error")),
              QStringLiteral("DELETE FRM t"));
    const QStringList lines = QString::fromUtf8(testdb::ReadFile(log.FilePath())).split(u'\n');
    // The earlier line, two entries and the empty piece after the last line end make four.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("earlier line"));
    const QString time = QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d ");
    // Of the statement only "SELECT x" is left. SQLSTATE and native code were empty, so their
    // labels are missing too.
    QVERIFY2(
        QRegularExpression(time + QStringLiteral("Select SELECT x Error=no such table: x Unable to execute statement$"))
            .match(lines[1])
            .hasMatch(),
        qPrintable(lines[1]));
    // The misspelt FRM leaves no table to recognise, so the verb stands alone. The quoted part of
    // the message becomes a question mark, and the text after it is kept.
    QVERIFY2(QRegularExpression(time + QStringLiteral("Execute DELETE Error=near \\?: syntax error$"))
                 .match(lines[2])
                 .hasMatch(),
             qPrintable(lines[2]));
    QVERIFY(lines[3].isEmpty());
    // Only its owner may read the log.
    QCOMPARE(QFileInfo(log.FilePath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
}

// Covers an insert, an update and a select with personal values in the statement, and one driver
// message that quotes a value itself. The log must still name the verb, the table and the cause,
// so that an entry stays useful.
void TestHalvikLogs::errorLogKeepsNoValues()
{
    CKelLog log(m_folder->path());
    log.Write(QStringLiteral("Execute"), Said(QStringLiteral("UNIQUE constraint failed: table_patient.PatientNumber")),
              QStringLiteral("Insert Into table_patient ( PatientName, ContactInfo) Values ( '张三', '13800001111')"));
    // The message has a quoted value inside double quotes, with a doubled apostrophe in it. The
    // whole outer quotation becomes a single question mark, so no piece of the name is left
    // between the inner quotes.
    log.Write(QStringLiteral("Update"), Said(QStringLiteral("near \"'O''Neil'\": syntax error")),
              QStringLiteral("UPDATE table_patient SET PatientName='O''Neil' WHERE PatientNumber='2024010100001'"));
    // The literal contains the word "from". The search for the table must skip literals, or
    // "secret" would be logged as the table name.
    log.Write(QStringLiteral("Select"), Said(QStringLiteral("no such column: x")),
              QStringLiteral("SELECT 'from secret' FROM table_doctor WHERE DoctorName='王医生'"));
    const QString text = QString::fromUtf8(testdb::ReadFile(log.FilePath()));
    for (const QString &value : {QStringLiteral("张三"), QStringLiteral("13800001111"), QStringLiteral("Neil"),
                                 QStringLiteral("2024010100001"), QStringLiteral("secret"), QStringLiteral("王医生")})
        QVERIFY2(!text.contains(value), qPrintable(text));
    // "Insert Into" is logged as INSERT, so verbs are put in capitals. This message has no
    // quotation and stays complete, constraint column included.
    QVERIFY2(text.contains(QStringLiteral(" Execute INSERT table_patient Error=UNIQUE constraint failed: "
                                          "table_patient.PatientNumber\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" Update UPDATE table_patient Error=near ?: syntax error\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" Select SELECT table_doctor Error=no such column: x\n")), qPrintable(text));
}

void TestHalvikLogs::driverMessagesLoseTheirValues_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logged");
    // The value itself contains parentheses, so stopping at the first closing one would leave the
    // phone number behind. Everything after "=(" is therefore replaced by "?)", and the end of the
    // message goes with it. The column names before the equals sign remain.
    QTest::newRow("key values after \"=\"")
        << QStringLiteral("ERROR: duplicate key value violates unique constraint \"table_record_key\" DETAIL: Key "
                          "(patientnumber, recordname)=(2026121700001, 张三 (复诊) 13800138000) already exists.")
        << QStringLiteral("ERROR: duplicate key value violates unique constraint ? DETAIL: Key "
                          "(patientnumber, recordname)=(?)");
    // Here the values follow "is (" instead, and names stand in single quotes, which are masked
    // like double ones.
    QTest::newRow("key values after \"is\"")
        << QStringLiteral("[FreeTDS][SQL Server]Violation of UNIQUE KEY constraint 'UQ_record'. Cannot insert "
                          "duplicate key in object 'dbo.table_record'. The duplicate key value is (2026121700001, "
                          "张三).")
        << QStringLiteral("[FreeTDS][SQL Server]Violation of UNIQUE KEY constraint ?. Cannot insert duplicate key in "
                          "object ?. The duplicate key value is (?)");
    // The quotation spans two lines, so it must be masked as one piece, line end included.
    QTest::newRow("a value with a line end")
        << QStringLiteral("ERROR: invalid input syntax for type integer: \"张\n三\"")
        << QStringLiteral("ERROR: invalid input syntax for type integer: ?");
    // Without a closing double quote there is no telling where the value ends, so the rest of the
    // message is dropped.
    QTest::newRow("an unclosed quote") << QStringLiteral("near \"'张三: syntax error") << QStringLiteral("near ?");
}

void TestHalvikLogs::driverMessagesLoseTheirValues()
{
    QFETCH(QString, message);
    QFETCH(QString, logged);
    CKelLog log(m_folder->path());
    log.Write(QStringLiteral("Execute"), Said(message, QStringLiteral("23505"), QStringLiteral("1")),
              QStringLiteral("INSERT INTO table_record (patientnumber) VALUES ('2026121700001')"));
    const QString text = QString::fromUtf8(testdb::ReadFile(log.FilePath()));
    // Compares the complete end of the line, which also fixes the place of SQLSTATE and native
    // code between the table and the error text.
    QVERIFY2(
        text.endsWith(QStringLiteral(" Execute INSERT table_record SQLSTATE=23505 native=1 Error=") + logged + u'\n'),
        qPrintable(text));
    // The two characters of the name are looked for separately, because the row with a line end
    // splits them; a search for the whole name would miss a half that was left over.
    for (const QString &value :
         {QStringLiteral("2026121700001"), QStringLiteral("张"), QStringLiteral("三"), QStringLiteral("13800138000")})
        QVERIFY2(!text.contains(value), qPrintable(text));
}

// The error log uses the same size limit as the monitor log and keeps one older file. The previous
// old file is overwritten, so its "oldest" content must be gone.
void TestHalvikLogs::errorLogIsMovedAsideFromTheLimit()
{
    QVERIFY(m_folder->writeFile(QStringLiteral("DBOPLogOld.log"), "oldest"));
    const QByteArray full(CDebugLog::RotationSize, 'x');
    QVERIFY(m_folder->writeFile(QStringLiteral("DBOPLog.log"), full));
    CKelLog log(m_folder->path());
    log.Write(QStringLiteral("Execute"), Said(QStringLiteral("disk I/O error")), QStringLiteral("DELETE FROM t"));
    QCOMPARE(testdb::ReadFile(log.OldFilePath()), full);
    QVERIFY(testdb::ReadFile(log.FilePath()).endsWith(" Execute DELETE t Error=disk I/O error\n"));
    // The one new line is about 58 bytes long, so a result under 100 shows that nothing of the
    // full file was carried over.
    QVERIFY(testdb::ReadFile(log.FilePath()).size() < 100);
}

QTEST_GUILESS_MAIN(TestHalvikLogs)
#include "tst_halvik_logs.moc"
