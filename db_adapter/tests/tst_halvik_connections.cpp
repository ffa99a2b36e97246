// The exported functions of libHalvik.so: names, handles, and what every kind of handle does.
// The first test of this program is the first to connect, so the handles start at "0".

#include "db_adapter/include/Halvik.h"
#include "db_adapter/tests/ExportCalls.h"
#include "db_adapter/tests/TestDatabase.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QTest>

using testdb::T;

namespace {

// Drives the exported functions against a scratch folder holding one SQLite file, and judges them
// by return value, by the handle text written back and by what is left on disk. The connection
// entries live in the library for the whole process, so each test inherits the entries made before
// it. Connecting again with the same five values leads back to the same entry, which is how later
// tests reach the connection opened by the first. The current directory is shared state too: it
// moves to the scratch folder before the first test and back after the last.
int closeCalls = 0;
void CountClose()
{
    ++closeCalls;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, with initTestCase first and
// cleanupTestCase last. A test that connects must not be put before handlesFollowTheCounter,
// because that one compares handle numbers literally and counts from an untouched library.
class TestHalvikConnections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void handlesFollowTheCounter();
    void reconnectAfterDisconnect();
    void kindThreeAndUnknownHandlesDoNothing();
    void serverKindsThatCannotConnectFailCleanly();
    void monitorSwitchFollowsTheKind();
    void exportsAreReachableByName();
    void fixedResultExports();
    void cleanupTestCase();

private:
    QString LogText() const;

    TempProgramFolder m_folder;
    // Full path of the database that the tests connect to, used to inspect the file directly
    // without going through a handle.
    QString m_dbFile;
    // Working directory from before the tests. It is process-wide, so cleanupTestCase has to put
    // it back.
    QString m_previousDir;
};

void TestHalvikConnections::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // The name ends in .mdb and is opened with the Access kind, yet the content is an SQLite
    // database.
    m_dbFile = m_folder.filePath(QStringLiteral("Database2.0.mdb"));
    QVERIFY(testdb::Create(m_dbFile, {QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, Name TEXT)")}));
    // The monitor log goes to the current directory: keep it in the test's own folder.
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder.path()));
}

void TestHalvikConnections::cleanupTestCase()
{
    // Leaves the folder while m_folder still exists; the member is destroyed only after this call.
    QDir::setCurrent(m_previousDir);
}

QString TestHalvikConnections::LogText() const
{
    return QString::fromUtf8(testdb::ReadFile(m_folder.filePath(QStringLiteral("SqlDebug.SQL"))));
}

// Follows one counter through successes and failures. A success uses up its number and a failure
// does not: missing.mdb fails with 0, Database2.0.mdb then opens as 0, the two user names take 1
// and 2, notes.mdb fails with 3, and "late" gets 3 in turn. Inserting a successful connect
// anywhere shifts each number after it.
void TestHalvikConnections::handlesFollowTheCounter()
{
    // Starts with a text that is no handle, so that reading "0" afterwards proves the failed call
    // wrote to the buffer.
    char16_t handle[50] = u"unset";
    const QString folder = m_folder.path();

    // A missing file fails, creates nothing, and still hands out the handle "0".
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"missing.mdb", u"", u"", handle), 0);
    QCOMPARE(testdb::HandleText(handle), QStringLiteral("0"));
    // Joined without a separator, so the check relies on path() ending in one.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("missing.mdb")));

    // The next connect with other values takes the failed entry's number.
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"Database2.0.mdb", u"", u"", handle), 1);
    QCOMPARE(testdb::HandleText(handle), QStringLiteral("0"));
    int connected = -1;
    // The return value says whether the handle is known, and the out parameter says whether it is
    // open. The two differ after a disconnect: 1 is returned and 0 is written.
    QCOMPARE(ConnectedState(u"0", &connected), 1);
    QCOMPARE(connected, 1);

    // The same values again give the same handle and open nothing new.
    std::fill(std::begin(handle), std::end(handle), u'x');
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"Database2.0.mdb", u"", u"", handle), 1);
    QCOMPARE(testdb::HandleText(handle), QStringLiteral("0"));

    // Another letter case of a text is another connection.
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"Database2.0.mdb", u"Someone", u"", handle), 1);
    QCOMPARE(testdb::HandleText(handle), QStringLiteral("1"));
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"Database2.0.mdb", u"someone", u"", handle), 1);
    QCOMPARE(testdb::HandleText(handle), QStringLiteral("2"));

    // A file that is not an SQLite database fails and is left as it was.
    const QByteArray notDatabase = "just some text, not a database\n";
    QVERIFY(m_folder.writeFile(QStringLiteral("notes.mdb"), notDatabase));
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"notes.mdb", u"", u"", handle), 0);
    QCOMPARE(testdb::HandleText(handle), QStringLiteral("3"));
    // Comparing the bytes shows that the failed open did not initialise or overwrite a foreign
    // file.
    QCOMPARE(testdb::ReadFile(m_folder.filePath(QStringLiteral("notes.mdb"))), notDatabase);
    // An empty file is no database either.
    QVERIFY(m_folder.writeFile(QStringLiteral("empty.mdb"), QByteArray()));
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"empty.mdb", u"", u"", handle), 0);
    QCOMPARE(QFileInfo(m_folder.filePath(QStringLiteral("empty.mdb"))).size(), 0);

    // A failed entry tried again with the same values keeps its handle; once it opens, the
    // counter moves on.
    QVERIFY(testdb::Create(m_folder.filePath(QStringLiteral("late.mdb")), {}));
    // The file on disk is still late.mdb, so this fails only as long as no extension is added to
    // the given name. The rename below makes the very same values succeed.
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"late", u"", u"", handle), 0);
    QCOMPARE(testdb::HandleText(handle), QStringLiteral("3"));
    QVERIFY(QFile::rename(m_folder.filePath(QStringLiteral("late.mdb")), m_folder.filePath(QStringLiteral("late"))));
    // Create was given no statements but must still leave a real database behind, since an empty
    // file was refused above.
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"late", u"", u"", handle), 1);
    QCOMPARE(testdb::HandleText(handle), QStringLiteral("3"));
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"Database2.0.mdb", u"third", u"", handle), 1);
    QCOMPARE(testdb::HandleText(handle), QStringLiteral("4"));

    // An empty connect text fails.
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"", u"", u"", handle), 0);
    // The current directory is the folder that holds this file, so the 0 also shows that a null
    // folder is not taken to mean the current directory.
    QCOMPARE(ConnectDB(DbKindAccess, nullptr, u"Database2.0.mdb", u"", u"", handle), 0);
}

// Disconnecting closes the connection but keeps its entry: the handle stays known, reports 0 as
// its state and refuses statements. Connecting with the same values opens that entry again under
// its old handle, so a caller's stored handle text becomes usable once more.
void TestHalvikConnections::reconnectAfterDisconnect()
{
    char16_t handle[50] = {};
    QCOMPARE(ConnectDB(DbKindAccess, T(m_folder.path()), u"Database2.0.mdb", u"", u"", handle), 1);
    const QString name = testdb::HandleText(handle);
    QCOMPARE(DisconnectDB(handle), 1);
    int connected = -1;
    QCOMPARE(ConnectedState(handle, &connected), 1);
    QCOMPARE(connected, 0);
    QCOMPARE(Execute_Ex(handle, u"INSERT INTO t (Name) VALUES ('x')"), 0);

    QCOMPARE(ConnectDB(DbKindAccess, T(m_folder.path()), u"Database2.0.mdb", u"", u"", handle), 1);
    QCOMPARE(testdb::HandleText(handle), name);
    QCOMPARE(ConnectedState(handle, &connected), 1);
    QCOMPARE(connected, 1);
    QCOMPARE(Execute_Ex(handle, u"INSERT INTO t (Name) VALUES ('x')"), 1);
    // Empties the table again, so no row is passed on to later tests.
    QCOMPARE(Execute_Ex(handle, u"DELETE FROM t"), 1);
}

// Sends every operation through handles that lead to no usable connection and expects 0 each time.
// The database file is then read directly, because a return value alone would not show that a
// statement had run after all.
void TestHalvikConnections::kindThreeAndUnknownHandlesDoNothing()
{
    char16_t handle[50] = {};
    QCOMPARE(ConnectDB(DbKindNone, T(m_folder.path()), u"Database2.0.mdb", u"", u"", handle), 0);
    const QString none = testdb::HandleText(handle);
    // Even a kind that can never connect writes a handle. It has to be nonempty here, or the loop
    // below would merely test the empty text twice.
    QVERIFY(!none.isEmpty());
    QCOMPARE(ConnectDB(77, T(m_folder.path()), u"Database2.0.mdb", u"", u"", handle), 0);
    const QString other = testdb::HandleText(handle);

    // One recordset serves all the failing selects and must remain closed throughout. It comes
    // from the library and goes back through ReleaseRecordset.
    IHalvikRecordset *rows = CreateRecordset();
    for (const QString &h : {none, other, QStringLiteral("200"), QString()}) {
        int connected = -1;
        QCOMPARE(ConnectedState(T(h), &connected), 0);
        // The -1 must survive: for these handles the out parameter is left alone, whereas a known
        // but closed connection writes 0.
        QCOMPARE(connected, -1);
        QCOMPARE(Select(T(h), u"t", u"*", u"", u"", rows), 0);
        QVERIFY(!rows->IsOpen());
        QCOMPARE(Select_Ex(T(h), u"SELECT 1", rows), 0);
        QCOMPARE(Execute_Ex(T(h), u"DELETE FROM t"), 0);
        QCOMPARE(IntoRec(T(h), u"t", u"Name='a'"), 0);
        QCOMPARE(UpdateRec(T(h), u"t", u"Name='a'", u""), 0);
        QCOMPARE(DeleteRec(T(h), u"t", u""), 0);
        QCOMPARE(CreateTable(T(h), u"u", u"a TEXT"), 0);
        QCOMPARE(AlterTable(T(h), 0, u"t", u"b TEXT"), 0);
        QCOMPARE(DeleteTable(T(h), u"t"), 0);
        QCOMPARE(CompressDB(T(h)), 0);
        QCOMPARE(BackupDB(T(h), T(m_folder.filePath(QStringLiteral("copy.mdb")))), 0);
        QCOMPARE(ResumeDB(T(h), T(m_dbFile)), 0);
        QCOMPARE(DisconnectDB(T(h)), 0);
    }
    ReleaseRecordset(rows);
    QVERIFY(!QFileInfo::exists(m_folder.filePath(QStringLiteral("copy.mdb"))));
    // Exactly one name proves both directions: "u" was not created and "t" was not dropped. An
    // INTEGER PRIMARY KEY column adds no index of its own to sqlite_master.
    QCOMPARE(testdb::Column(m_dbFile, QStringLiteral("SELECT name FROM sqlite_master")),
             QStringList{QStringLiteral("t")});

    // Nothing above disturbed the table: the known connection still works.
    char16_t again[50] = {};
    QCOMPARE(ConnectDB(DbKindAccess, T(m_folder.path()), u"Database2.0.mdb", u"", u"", again), 1);
    QCOMPARE(testdb::HandleText(again), QStringLiteral("0"));
}

// A server entry that failed to open still counts as known. ConnectedState and DisconnectDB
// therefore return 1 for it, unlike for kind 3 or an unknown handle, while the calls that need an
// open connection return 0.
void TestHalvikConnections::serverKindsThatCannotConnectFailCleanly()
{
    // Nothing listens on port 1 of the loopback interface.
    for (DbKind kind : {DbKindSqlServer, DbKindOracle}) {
        // The two servers write the port differently: a comma for SQL Server, a colon for Oracle.
        const char16_t *server = kind == DbKindSqlServer ? u"127.0.0.1,1" : u"127.0.0.1:1";
        char16_t handle[50] = {};
        QCOMPARE(ConnectDB(kind, server, u"database", u"user", u"password", handle), 0);
        QVERIFY(!testdb::HandleText(handle).isEmpty());
        // The second attempt with the same values goes back to an entry that has already failed,
        // and must fail in the same way.
        QCOMPARE(ConnectDB(kind, server, u"database", u"user", u"password", handle), 0);
        // Starts at 1, so that the 0 below can only have been written by the call.
        int connected = 1;
        QCOMPARE(ConnectedState(handle, &connected), 1);
        QCOMPARE(connected, 0);
        QCOMPARE(Execute_Ex(handle, u"SELECT 1"), 0);
        QCOMPARE(CompressDB(handle), 0);
        QCOMPARE(BackupDB(handle, u"backup.bak"), 0);
        QCOMPARE(DisconnectDB(handle), 1);
    }
}

// The log belongs to a kind of database, not to a connection. It is switched on through one handle
// and off through another, and statements from both open connections land in the same file.
void TestHalvikConnections::monitorSwitchFollowsTheKind()
{
    const QString folder = m_folder.path();
    char16_t first[50] = {}, second[50] = {}, none[50] = {}, other[50] = {};
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"Database2.0.mdb", u"", u"", first), 1);
    QCOMPARE(ConnectDB(DbKindAccess, T(folder), u"Database2.0.mdb", u"monitor", u"", second), 1);

    // Kind 3 has no log to switch, and a handle never given switches nothing.
    QCOMPARE(ConnectDB(DbKindNone, T(folder), u"Database2.0.mdb", u"monitor", u"", none), 0);
    MonitorSql(none, 1);
    MonitorSql(u"200", 1);
    QVERIFY(Execute_Ex(first, u"SELECT 'not logged'"));
    // Needs a folder without a log, so no earlier test may switch monitoring on.
    QVERIFY(!QFileInfo::exists(m_folder.filePath(QStringLiteral("SqlDebug.SQL"))));

    // A kind outside 0 to 3 switches the Access log, which serves every Access connection. (Its
    // entry takes the number of the failed kind-3 entry.)
    QCOMPARE(ConnectDB(99, T(folder), u"Database2.0.mdb", u"monitor", u"", other), 0);
    QCOMPARE(testdb::HandleText(other), testdb::HandleText(none));
    // This entry is not connected, yet its handle is enough to switch the log on.
    MonitorSql(other, 1);
    QVERIFY(Execute_Ex(first, u"SELECT 'first'"));
    QVERIFY(Execute_Ex(second, u"SELECT 'second'"));
    MonitorSql(second, 0);
    QVERIFY(Execute_Ex(first, u"SELECT 'off again'"));
    // Anchored at both ends, so the two expected entries must be the whole file. A stray 'not
    // logged' or 'off again' statement would break the match.
    const QRegularExpression shape(
        QStringLiteral("^@\\d\\d:\\d\\d:\\d\\dSELECT 'first'@\\d\\d:\\d\\d:\\d\\dSELECT 'second'$"));
    QVERIFY2(shape.match(LogText()).hasMatch(), qPrintable(LogText()));
}

// Looks the functions up by their plain names at run time, as a program that loads the library
// dynamically does. An export that got a C++ mangled name, or was dropped, fails here even though
// the other tests could still link.
void TestHalvikConnections::exportsAreReachableByName()
{
    QLibrary library(TempProgramFolder::buildProgramDir() + QStringLiteral("libHalvik.so"));
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    static const char *const names[] = {
        "SetCloseFun", "AlterTable",   "BackupDB",   "CompressDB",      "ConnectDB",        "ConnectedState",
        "CreateDB",    "CreateTable",  "CreateView", "DelDB",           "DeleteRec",        "DeleteTable",
        "DeleteView",  "DisconnectDB", "Execute_Ex", "IntoRec",         "MonitorSql",       "ResumeDB",
        "Select",      "Select_Ex",    "UpdateRec",  "CreateRecordset", "ReleaseRecordset",
    };
    for (const char *name : names)
        QVERIFY2(library.resolve(name), name);
    // The library's insides stay hidden.
    QVERIFY(!library.resolve("_ZN6halvik13FitsStatementERK7QString"));
}

// These exports are called with made-up arguments and must return 0 regardless. SetCloseFun hands
// back the pointer it is given.
void TestHalvikConnections::fixedResultExports()
{
    QCOMPARE(CreateDB(u"a", u"b", u"c", u"d", u"e"), 0);
    QCOMPARE(DelDB(u"a", u"b", u"c"), 0);
    QCOMPARE(CreateView(u"0", u"v", u"SELECT 1", 0), 0);
    QCOMPARE(DeleteView(u"0", u"v"), 0);
    QVERIFY(SetCloseFun(&CountClose) == &CountClose);
    // Null comes back although CountClose was set just before, so the result is the new pointer
    // and not the previous one.
    QVERIFY(SetCloseFun(nullptr) == nullptr);
    // Neither setting nor clearing the callback may call it.
    QCOMPARE(closeCalls, 0);
}

// Creates a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestHalvikConnections)
#include "tst_halvik_connections.moc"
