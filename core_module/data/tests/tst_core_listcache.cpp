/*
 * Runs the list cache and the patient-number counter against a database and a configuration file
 * that belong to a CoreProgramFolder made anew in each test. The cache reads its lists when it is
 * constructed, so rows meant to be loaded are inserted first and tables meant to fail later are
 * changed afterwards. Results are checked twice: through the cache's getters for what is in
 * memory, and through countRows for what was stored. The counter tests need no cache; they go
 * through the configuration file and the patient table. The message reaction is shared by the
 * whole program, so a test that sets one also resets it.
 */
#include "core_module/data/DataReports.h"
#include "core_module/data/DbListCache.h"
#include "core_module/data/Ini.h"
#include "core_module/data/PatientNumber.h"
#include "core_module/data/Settings.h"
#include "core_module/data/tests/CoreFixture.h"

#include <QFile>
#include <QTest>

using namespace core;

namespace {

// Starts from a new list at every call because GetCareerNames appends; a list used again would
// also hold the names of the call before.
QStringList CareerNames(const CDbListCache &cache)
{
    QStringList names;
    cache.GetCareerNames(names);
    return names;
}

QStringList DepartmentNames(const CDbListCache &cache)
{
    QStringList names;
    cache.GetDepartmentNames(names);
    return names;
}

// The day as patient numbers begin with it: 1 March 2024 gives 20240301, and the counter's digits
// follow.
QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

class TestListCache : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheListsInDatabaseOrder()
    {
        CoreProgramFolder folder;
        QVERIFY(folder.isValid());
        // Inserted before the cache is made, as later inserts by SQL would not reach its lists.
        QVERIFY(folder.execute(QStringLiteral("INSERT INTO table_career (CareerName) VALUES ('教师'), ('工人')")));
        QVERIFY(folder.execute(QStringLiteral("INSERT INTO table_doctor (DoctorName) VALUES ('王医生')")));
        // P2 has no birthday: a NULL in the row must not keep the patient from being loaded, hence
        // the count of 2 below.
        QVERIFY(folder.execute(QStringLiteral("INSERT INTO table_patient (PatientNumber, PatientName, sex, BirthDay) "
                                              "VALUES ('P1', '甲', 2, '1980-05-06 00:00:00'), ('P2', '乙', 1, NULL)")));
        CDbListCache cache;
        QCOMPARE(CareerNames(cache), (QStringList{QStringLiteral("教师"), QStringLiteral("工人")}));
        QStringList doctors;
        cache.GetDoctorNames(doctors);
        QCOMPARE(doctors, QStringList{QStringLiteral("王医生")});
        // No department was inserted: an empty table gives an empty list.
        QVERIFY(DepartmentNames(cache).isEmpty());
        QCOMPARE(cache.GetPatients().GetCount(), qsizetype(2));
        const Ctable_patient first = cache.GetPatients().Patient(0);
        QCOMPARE(first.PatientName, QStringLiteral("甲"));
        QCOMPARE(first.sex, 2);
        // The cached record holds the birthday as a FILETIME, so it is turned back into a date
        // before comparing.
        QCOMPARE(DateTimeFromFileTime(first.BirthDay).date(), QDate(1980, 5, 6));
        QVERIFY(first.ID > 0);
    }

    // A list that cannot be read stays empty and is named, once, for the module to tell.
    void unreadListsAreNamed()
    {
        CoreProgramFolder folder;
        QVERIFY(folder.execute(QStringLiteral("INSERT INTO table_career (CareerName) VALUES ('教师')")));
        {
            // With every table in place there is nothing to report. The scope ends this cache
            // before the tables are renamed, so the next one loads anew.
            CDbListCache cache;
            QCOMPARE(cache.TakeLoadFailure(), QString());
        }
        // Renaming makes the reads of these two tables fail while careers can still be read. Both
        // failures come in one message.
        QVERIFY(folder.execute(QStringLiteral("ALTER TABLE table_doctor RENAME TO moved_doctor")));
        QVERIFY(folder.execute(QStringLiteral("ALTER TABLE table_patient RENAME TO moved_patient")));
        CDbListCache cache;
        QCOMPARE(CareerNames(cache), QStringList{QStringLiteral("教师")});
        QCOMPARE(cache.TakeLoadFailure(), QStringLiteral("读取病人、医生列表失败!"));
        // Taking the message clears it, so a second call gives an empty text.
        QCOMPARE(cache.TakeLoadFailure(), QString());
    }

    void namesAreAddedOnceAndDeletedEverywhere()
    {
        CoreProgramFolder folder;
        // 内科 is stored twice here and once more among the careers below: deleting the department
        // must remove both of its rows and leave the career.
        QVERIFY(folder.execute(
            QStringLiteral("INSERT INTO table_department (DeptName) VALUES ('内科'), ('外科'), ('内科')")));
        QVERIFY(folder.execute(QStringLiteral("INSERT INTO table_career (CareerName) VALUES ('内科')")));
        CDbListCache cache;

        QVERIFY(cache.AddCareer(QStringLiteral("it's")));
        // Adding a name that is already listed succeeds without a second row. The name goes to the
        // cache as typed; only the SQL condition below doubles its quote.
        QVERIFY(cache.AddCareer(QStringLiteral("it's")));
        QCOMPARE(folder.countRows(QStringLiteral("table_career"), QStringLiteral("CareerName='it''s'")), 1);
        QCOMPARE(CareerNames(cache), (QStringList{QStringLiteral("内科"), QStringLiteral("it's")}));
        // An empty name is refused for adding and deleting alike.
        QVERIFY(!cache.AddCareer(QString()));
        QVERIFY(!cache.DeleteCareer(QString()));

        // The getter appends and does not clear: two names fetched twice give 4 entries.
        QStringList twice;
        cache.GetCareerNames(twice);
        cache.GetCareerNames(twice);
        QCOMPARE(twice.size(), 4);

        // One call removes every row of that name: of three departments, 外科 alone remains.
        QVERIFY(cache.DeleteDepartment(QStringLiteral("内科")));
        QCOMPARE(DepartmentNames(cache), QStringList{QStringLiteral("外科")});
        QCOMPARE(folder.countRows(QStringLiteral("table_department")), 1);
        QCOMPARE(folder.countRows(QStringLiteral("table_career")), 2); // another table untouched

        QVERIFY(cache.DeleteCareer(QStringLiteral("it's")));
        QCOMPARE(folder.countRows(QStringLiteral("table_career")), 1);

        // The space and the comma belong to the name: it must come back as one entry, not be
        // split.
        QVERIFY(cache.AddDoctor(QStringLiteral("李 医生, 主任")));
        QStringList doctors;
        cache.GetDoctorNames(doctors);
        QCOMPARE(doctors, QStringList{QStringLiteral("李 医生, 主任")});
        QVERIFY(cache.DeleteDoctor(QStringLiteral("李 医生, 主任")));
        QCOMPARE(folder.countRows(QStringLiteral("table_doctor")), 0);
    }

    void aFailedDeleteKeepsTheEntry()
    {
        CoreProgramFolder folder;
        QVERIFY(folder.execute(QStringLiteral("INSERT INTO table_department (DeptName) VALUES ('内科')")));
        // Made while the table still exists, so that 内科 is in memory; the drop that follows then
        // makes the writes fail.
        CDbListCache cache;
        QVERIFY(folder.execute(QStringLiteral("DROP TABLE table_department")));
        QVERIFY(!cache.DeleteDepartment(QStringLiteral("内科")));
        QCOMPARE(DepartmentNames(cache), QStringList{QStringLiteral("内科")});
        // A failed insert likewise leaves the list as it was, so memory does not show a name the
        // database lacks.
        QVERIFY(!cache.AddDepartment(QStringLiteral("外科")));
        QCOMPARE(DepartmentNames(cache), QStringList{QStringLiteral("内科")});
    }

    void addingPatients()
    {
        CoreProgramFolder folder;
        CDbListCache cache;
        Ctable_patient row;
        row.PatientNumber = QStringLiteral("P'1");
        row.PatientName = QStringLiteral("张三");
        row.sex = 1;
        // One second of slack, for a registration time that loses its fraction of a second when
        // stored.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(cache.AddPatient(row));
        // AddPatient fills the caller's row with the new ID and the registration time.
        QVERIFY(row.ID > 0);
        const QDateTime registered = DateTimeFromFileTime(row.RegDate);
        // Both sides are rebuilt from date and time alone, so that a different time specification
        // cannot decide the comparison.
        QVERIFY(QDateTime(registered.date(), registered.time()) >= QDateTime(before.date(), before.time()));
        QCOMPARE(cache.GetPatients().GetCount(), qsizetype(1));
        QCOMPARE(cache.GetPatients().Patient(0).ID, row.ID);

        // The number is taken, so the patient is refused, and the caller's row keeps its own name
        // and an ID of 0 instead of receiving the stored patient's.
        Ctable_patient again;
        again.PatientNumber = QStringLiteral("P'1");
        again.PatientName = QStringLiteral("李四");
        QVERIFY(!cache.AddPatient(again));
        QCOMPARE(again.ID, 0);
        QCOMPARE(again.PatientName, QStringLiteral("李四"));
        QCOMPARE(folder.countRows(QStringLiteral("table_patient")), 1);

        QStringList messages;
        // The reaction holds a reference to messages, so it has to be reset before that list goes
        // out of scope.
        SetAppMessageReaction([&](const QString &text) { messages << text; });
        // The trigger stops inserts only. Looking up P2 still works and finds it free, so it is
        // the insert itself that fails and is reported.
        QVERIFY(folder.execute(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON table_patient BEGIN SELECT RAISE(ABORT, 'full'); END")));
        Ctable_patient failing;
        failing.PatientNumber = QStringLiteral("P2");
        QVERIFY(!cache.AddPatient(failing));
        QCOMPARE(messages, QStringList{QStringLiteral("AddPatient 失败")});
        QCOMPARE(cache.GetPatients().GetCount(), qsizetype(1));

        // Whether the number is free cannot be found out: nothing is written.
        messages.clear();
        // Without the trigger and with the table renamed, the lookup is what fails; unlike the
        // failed insert, it shows no message.
        QVERIFY(folder.execute(QStringLiteral("DROP TRIGGER refuse")));
        QVERIFY(folder.execute(QStringLiteral("ALTER TABLE table_patient RENAME TO moved")));
        QVERIFY(!cache.AddPatient(failing));
        // The table gets its name back so that the rows can be counted below.
        QVERIFY(folder.execute(QStringLiteral("ALTER TABLE moved RENAME TO table_patient")));
        SetAppMessageReaction({});
        QVERIFY(messages.isEmpty());
        QCOMPARE(folder.countRows(QStringLiteral("table_patient")), 1);
        QCOMPARE(cache.GetPatients().GetCount(), qsizetype(1));
    }

    void updatingPatients()
    {
        CoreProgramFolder folder;
        QVERIFY(folder.execute(
            QStringLiteral("INSERT INTO table_patient (PatientNumber, PatientName) VALUES ('P1', '甲')")));
        CDbListCache cache;
        Ctable_patient row = cache.GetPatients().Patient(0);
        row.PatientName = QStringLiteral("甲'改");
        // The first argument chooses the patient to update. P2 does not exist, so nothing is
        // written, although the row itself carries P1.
        QVERIFY(!cache.UpdatePatient(QStringLiteral("P2"), row));
        QCOMPARE(folder.countRows(QStringLiteral("table_patient"), QStringLiteral("PatientName='甲'")), 1);
        QVERIFY(cache.UpdatePatient(QStringLiteral("P1"), row));
        QCOMPARE(folder.countRows(QStringLiteral("table_patient"), QStringLiteral("PatientName='甲''改'")), 1);
        QCOMPARE(cache.GetPatients().Patient(0).PatientName, QStringLiteral("甲'改"));
    }

    void patientNumbersCountUpFromTheStoredCounter()
    {
        CoreProgramFolder folder;
        QVERIFY(folder.connect());
        // The search starts at the stored counter itself: 7 and 8 are taken by the rows below, so
        // 00009 is proposed.
        const QByteArray config = "[system]\r\nSystemName=澄衡\r\nPatientNumber=7\r\n";
        QVERIFY(folder.folder().writeFile(kConfigFileName, config));
        QVERIFY(folder.execute(QStringLiteral("INSERT INTO table_patient (PatientNumber) VALUES (?), (?)"),
                               {Today() + QStringLiteral("00007"), Today() + QStringLiteral("00008")}));
        QCOMPARE(ProposePatientNumber(), Today() + QStringLiteral("00009"));
        // Opened without text mode, so the comparison covers the line endings too: proposing a
        // number leaves the file byte for byte as it was.
        QFile file(ConfigFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), config);
        file.close();

        // Advancing adds one to the stored counter, whatever was proposed: 7 becomes 8, not 10.
        // The other key of the section is kept.
        AdvancePatientCounter();
        QCOMPARE(CIni(ConfigFilePath()).GetString(kSystemSection, kPatientNumberKey), QStringLiteral("8"));
        QCOMPARE(CIni(ConfigFilePath()).GetString(kSystemSection, kSystemNameKey), QStringLiteral("澄衡"));
    }

    // Qt Test runs the slot of the same name without _data once for each row added here.
    void patientNumberCounterForms_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("afterIncrement");
        // A missing counter counts as 1 for the proposal but as 0 for advancing, so both columns
        // give 1.
        QTest::newRow("no key") << QByteArray() << "00001"
                                << "1";
        // Text that is no number reads as 0, which is proposed as it is; advancing then stores 1.
        QTest::newRow("not a number") << QByteArray("[system]\nPatientNumber=abc\n") << "00000"
                                      << "1";
        // Five digits are the least width, not a limit: a longer counter is neither cut nor
        // wrapped.
        QTest::newRow("six digits") << QByteArray("[system]\nPatientNumber=123456\n") << "123456"
                                    << "123457";
    }

    void patientNumberCounterForms()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, proposal);
        QFETCH(QString, afterIncrement);
        CoreProgramFolder folder;
        QVERIFY(folder.connect());
        if (!config.isEmpty())
            QVERIFY(folder.folder().writeFile(kConfigFileName, config));
        QCOMPARE(ProposePatientNumber(), Today() + proposal);
        AdvancePatientCounter();
        QCOMPARE(CIni(ConfigFilePath()).GetString(kSystemSection, kPatientNumberKey), afterIncrement);
    }
};

QTEST_GUILESS_MAIN(TestListCache)

#include "tst_core_listcache.moc"
