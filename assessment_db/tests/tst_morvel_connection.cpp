// Morvel's one connection: what every export does before a connect and after a failed one,
// disconnecting, and the maintenance exports. The order of the test functions matters: the
// first runs before this process has connected at all.

#include "assessment_db/tests/MorvelTestFolder.h"
#include "assessment_db/tests/MorvelTestRecords.h"

#include "db_adapter/include/Halvik.h"

#include <QFile>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One export with its arguments bound, so that a single loop can call exports of quite different
// signatures. The name goes into the failure message, which would otherwise not tell which call
// failed.
struct NamedCall
{
    const char *name;
    std::function<int()> call;
};

// Every export that needs the connection, with arguments that would succeed on an open one.
QList<NamedCall> ConnectionCalls(const QString &backupPath)
{
    // The arguments are static because the calls run after this function has returned: a lambda
    // can use a static without capturing it, while a reference to an ordinary local would dangle
    // by then.
    static Ctable_career career = [] {
        Ctable_career c;
        c.CareerName = u"c"_s;
        return c;
    }();
    static Ctable_department department = [] {
        Ctable_department d;
        d.DeptName = u"d"_s;
        return d;
    }();
    static Ctable_doctor doctor = [] {
        Ctable_doctor d;
        d.DoctorName = u"d"_s;
        return d;
    }();
    static Ctable_patient patient = [] {
        Ctable_patient p;
        p.PatientNumber = u"P"_s;
        return p;
    }();
    static Ctable_medicalrecord record = MedicalRecordOf(u"P1"_s, u"R1"_s);
    static const unsigned char bytes[] = {1, 2, 3};
    static const qint32 three = 3;
    // Shared outputs for the get, max and select calls. Their content is not checked; the calls
    // are made for their results alone.
    static unsigned char *block = nullptr;
    static qint32 count = 0;
    static qint32 out = 0;
    static CObArray list;
    // The lambdas copy this pointer, which stays valid because a string literal lives as long as
    // the program.
    const char16_t *where = u"PatientNumber='P1' AND RecordName='R1'";

// Makes the nine entries of one table. The table name is both turned into text for the message and
// joined to the suffix to name the export, so table_career gives "table_careerAddRec" and a call
// of table_careerAddRec. The last entry has no comma after it; the list below supplies it.
#define TABLE_CALLS(table, filter)                                                                                     \
    {#table "AddRec", [] { return table##AddRec(&filter); }},                                                          \
        {#table "DelRec", [] { return table##DelRec(&filter); }},                                                      \
        {#table "DelRec_Ex", [] { return table##DelRec_Ex(u""); }},                                                    \
        {#table "UpdateRec", [] { return table##UpdateRec(&filter, &filter); }},                                       \
        {#table "UpdateRec_Ex", [] { return table##UpdateRec_Ex(&filter, u""); }},                                     \
        {#table "SelectRec", [] { return table##SelectRec(&filter, u"", &list); }},                                    \
        {#table "SelectRec_Ex", [] { return table##SelectRec_Ex(u"", u"", &list); }},                                  \
        {#table "Max", [] { return table##Max(u"ID", &filter, &out); }},                                               \
    {                                                                                                                  \
#table "Max_Ex", [] { return table##Max_Ex(u"ID", u"", &out); }                                                \
    }

// Makes the four entries of one long-binary column: get and set, each by record and by where text.
#define BINARY_CALLS(Column)                                                                                           \
    {"Get_" #Column, [] { return Get_table_medicalrecord_##Column(&record, &block, &count); }},                        \
        {"Get_" #Column "_Ex", [=] { return Get_table_medicalrecord_##Column##_Ex(where, &block, &count); }},          \
        {"Set_" #Column, [] { return Set_table_medicalrecord_##Column(&record, bytes, 3); }},                          \
    {                                                                                                                  \
        "Set_" #Column "_Ex", [=] { return Set_table_medicalrecord_##Column##_Ex(where, bytes, 3); }                   \
    }

    // Five tables of nine calls, three columns of four and ten single exports make 67 entries. An
    // export added to Morvel that needs the connection has to be entered here to be covered by
    // both tests that use the list.
    return {
        TABLE_CALLS(table_career, career),
        TABLE_CALLS(table_department, department),
        TABLE_CALLS(table_doctor, doctor),
        TABLE_CALLS(table_patient, patient),
        TABLE_CALLS(table_medicalrecord, record),
        BINARY_CALLS(AnswerSheet),
        BINARY_CALLS(Brevlons),
        BINARY_CALLS(DiagnosisInfo),
        {"SetBinaryDataEx",
         [=] { return SetBinaryDataEx(u"table_medicalrecord", u"AnswerSheet", where, bytes, &three); }},
        {"GetBinaryDataEx",
         [=] { return GetBinaryDataEx(u"table_medicalrecord", u"AnswerSheet", where, &block, &count); }},
        {"GetColumnValueEx",
         [=] {
             qint32 kind = 0;
             return GetColumnValueEx(u"table_medicalrecord", u"AnswerSheet", where, &kind, &block, &count);
         }},
        {"MorvelCompressDB", [] { return MorvelCompressDB(); }},
        {"MorvelBackupDB", [=] { return MorvelBackupDB(T(backupPath)); }},
        {"MorvelResumeDB", [=] { return MorvelResumeDB(T(backupPath)); }},
        {"MorvelBeginTrans", [] { return MorvelBeginTrans(); }},
        {"MorvelCommitTrans", [] { return MorvelCommitTrans(); }},
        {"MorvelRollbackTrans", [] { return MorvelRollbackTrans(); }},
        {"MorvelDisconnectDB", [] { return MorvelDisconnectDB(); }},
    };
#undef TABLE_CALLS
#undef BINARY_CALLS
}

} // namespace

class TestMorvelConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs the slots in the order they are declared, so this one has to stay ahead of
    // every test that connects: the connection belongs to the process and not to the test object.
    void everyExportFailsBeforeConnect();
    void failedConnectLeavesEveryExportFailing();
    void failedConnectAfterGoodOneStopsLongBinaryExports();
    void disconnectKeepsMaintenanceReachable();
    void compaction();
    void transaction();
    void exportsThatDoNothing();

private:
    void expectAllFail(const QString &backupPath);
    // A new database, connected, holding the record P1/R1 whose Brevlons column is "xyz".
    bool openSeeded();
    std::unique_ptr<MorvelTestFolder> m_db;
};

void TestMorvelConnection::initTestCase()
{
    // A database to hand to the exports; Morvel is not connected to it yet.
    m_db = std::make_unique<MorvelTestFolder>();
    // Only the folder's path is needed so far. Open is not called, as it would connect Morvel and
    // spoil the first test.
    QVERIFY(m_db->Folder().isValid());
}

void TestMorvelConnection::expectAllFail(const QString &backupPath)
{
    // Stops at the first export that does not return 0 and names it.
    for (const NamedCall &call : ConnectionCalls(backupPath))
        QVERIFY2(call.call() == 0, call.name);
    // Catches a backup that reports failure but has left a file behind all the same.
    QVERIFY(!QFile::exists(backupPath));
}

void TestMorvelConnection::everyExportFailsBeforeConnect()
{
    MorvelMonitorSql(1); // the empty handle names no connection: nothing happens
    MorvelMonitorSql(0);
    expectAllFail(m_db->Folder().filePath(u"backup.mdb"_s));
}

void TestMorvelConnection::failedConnectLeavesEveryExportFailing()
{
    // The folder exists but has no such file, so the connect has to fail and not create an empty
    // database there. The second attempt fails with other arguments, and the exports are checked
    // after both.
    QCOMPARE(MorvelConnectDB(0, T(m_db->Folder().path()), u"missing.mdb", u"", u""), 0);
    QCOMPARE(MorvelConnectDB(3, u"a", u"b", u"", u""), 0);
    expectAllFail(m_db->Folder().filePath(u"backup.mdb"_s));
}

bool TestMorvelConnection::openSeeded()
{
    // Replaces the database of the test before, so each test that calls this starts from one known
    // row.
    m_db = std::make_unique<MorvelTestFolder>();
    const Ctable_medicalrecord record = MedicalRecordOf(u"P1"_s, u"R1"_s);
    // The steps run from left to right and stop at the first failure: the record can be added only
    // once Morvel is connected, and the column can be written only once its row exists. The length
    // 3 leaves out the literal's terminating zero.
    return m_db->Open() && table_medicalrecordAddRec(&record) == 1
        && Set_table_medicalrecord_Brevlons_Ex(u"RecordName='R1'", reinterpret_cast<const unsigned char *>("xyz"), 3)
        == 1;
}

void TestMorvelConnection::failedConnectAfterGoodOneStopsLongBinaryExports()
{
    QVERIFY(openSeeded());
    // The first database is still on disk with its value, yet a failed connect must not leave the
    // exports working on it. The get and the backup below would both succeed if the earlier
    // connection were still in use.
    QCOMPARE(MorvelConnectDB(0, T(m_db->Folder().path()), u"missing.mdb", u"", u""), 0);
    unsigned char *block = nullptr;
    qint32 count = 0;
    QCOMPARE(Get_table_medicalrecord_Brevlons_Ex(u"RecordName='R1'", &block, &count), 0);
    QCOMPARE(MorvelBackupDB(T(m_db->Folder().filePath(u"backup.mdb"_s))), 0);
    QVERIFY(!block);
}

void TestMorvelConnection::disconnectKeepsMaintenanceReachable()
{
    QVERIFY(openSeeded());
    QCOMPARE(MorvelDisconnectDB(), 1);
    // Starts at -1, so the 0 checked below must have come from the select and not from the
    // variable's starting value.
    int result = -1;
    QVERIFY(MedicalRecords(QString(), &result).isEmpty());
    QCOMPARE(result, 0);

    // The flag still says connected, so backup and restore reach the adapter, which copies files.
    const QString backup = m_db->Folder().filePath(u"backup.mdb"_s);
    // Checked against 0 only, as a successful backup or restore is not required to return exactly
    // 1.
    QVERIFY(MorvelBackupDB(T(backup)) != 0);
    // The backup must not have reopened the connection on its way: selecting still gives no rows.
    QCOMPARE(MedicalRecords(QString(), &result).size(), 0);
    QCOMPARE(MorvelTestFolder::ScalarOf(backup, u"SELECT Brevlons FROM table_medicalrecord"_s).toByteArray(),
             QByteArray("xyz"));

    // Reconnecting with the same values opens the same database again.
    QCOMPARE(MorvelConnectDB(0, T(m_db->Folder().path()), u"Database2.0.mdb", u"", u""), 1);
    // An empty where deletes every row, so the R1 found after the restore can only have come from
    // the backup file. The select also shows that the connection can be used straight after a
    // restore.
    QCOMPARE(table_medicalrecordDelRec_Ex(u""), 1);
    QVERIFY(MorvelResumeDB(T(backup)) != 0);
    const QList<Ctable_medicalrecord> rows = MedicalRecords(QString(), &result);
    QCOMPARE(result, 1);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].RecordName, u"R1"_s);
}

void TestMorvelConnection::compaction()
{
    QVERIFY(openSeeded());
    QCOMPARE(MorvelCompressDB(), 1);
    // No Temp.mdb may be left in the program folder once the compaction is done.
    QVERIFY(!QFile::exists(m_db->Folder().filePath(u"Temp.mdb"_s)));
    unsigned char *block = nullptr;
    qint32 count = 0;
    // Reads on without a new connect, so compaction has to leave the connection usable and the
    // long-binary value unchanged.
    QCOMPARE(Get_table_medicalrecord_Brevlons_Ex(u"RecordName='R1'", &block, &count), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), count), QByteArray("xyz"));
    FreeDataBuf(block);
}

void TestMorvelConnection::transaction()
{
    QVERIFY(openSeeded());
    const Ctable_medicalrecord second = MedicalRecordOf(u"P1"_s, u"R2"_s);
    // Puts the whole table into one string, each row as its name and its value with '-' for NULL,
    // so a single comparison covers both the rows present and their content. After the commit it
    // reads "R1:xyz R2:ab".
    const auto brevlons = [this] {
        return m_db
            ->Scalar(u"SELECT group_concat(RecordName || ':' || ifnull(Brevlons, '-'), ' ') "
                     u"FROM table_medicalrecord"_s)
            .toString();
    };
    QCOMPARE(MorvelBeginTrans(), 1);
    QCOMPARE(table_medicalrecordAddRec(&second), 1);
    // Writes to the row added just before in the same transaction, so the long-binary export has
    // to see changes not yet committed.
    QCOMPARE(Set_table_medicalrecord_Brevlons_Ex(u"RecordName='R2'", reinterpret_cast<const unsigned char *>("ab"), 2),
             1);
    // The transaction now holds an add, a long-binary write and a delete. The rollback has to undo
    // all three, which leaves R1 with its value and no R2.
    QCOMPARE(table_medicalrecordDelRec_Ex(u"RecordName='R1'"), 1);
    QCOMPARE(MorvelRollbackTrans(), 1);
    QCOMPARE(brevlons(), u"R1:xyz"_s);
    // After the rollback the database must no longer be reported busy.
    QCOMPARE(MorvelDatabaseBusy(), 0);

    // The same add and write again, this time committed and without the delete, so both rows
    // remain. It also shows that a new transaction can begin after a rollback.
    QCOMPARE(MorvelBeginTrans(), 1);
    QCOMPARE(table_medicalrecordAddRec(&second), 1);
    QCOMPARE(Set_table_medicalrecord_Brevlons_Ex(u"RecordName='R2'", reinterpret_cast<const unsigned char *>("ab"), 2),
             1);
    QCOMPARE(MorvelCommitTrans(), 1);
    QCOMPARE(brevlons(), u"R1:xyz R2:ab"_s);
}

void TestMorvelConnection::exportsThatDoNothing()
{
    QCOMPARE(MorvelCreateDB(u"x"), 0);
    QCOMPARE(MorvelDelDB(u"x", u"y"), 0);
    // The answer is 0 whatever the numbers are, and with a null recordset as well as with the
    // result of CreateRecordset. In a full run the transaction test's database is still connected
    // here, so the 0 does not come from a missing connection.
    QCOMPARE(ExecuteProcedure(1, 2, 3, 4, 5, 6, 7, nullptr), 0);
    QCOMPARE(ExecuteProcedure(0, 0, 0, 0, 0, 0, 0, CreateRecordset()), 0);
}

QTEST_GUILESS_MAIN(TestMorvelConnection)
#include "tst_morvel_connection.moc"
