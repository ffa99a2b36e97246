// The table exports of libMorvel.so on a copy of the shipped empty database: rows added,
// selected, updated and deleted as records, filters, text limits and maxima.

#include "assessment_db/tests/MorvelTestFolder.h"
#include "assessment_db/tests/MorvelTestRecords.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Runs the exported table functions against a real database and checks both their results and the
// stored rows. Before each test init() puts a fresh MorvelTestFolder into m_db, so rows written by
// one test never reach the next. The tests write through the exports, then read back through
// helpers that turn a filled CObArray into a QList, or through m_db's own SQL when the exports
// should not vouch for themselves. A result of 1 means success and 0 failure; neither is a row
// count.
class TestMorvelTables : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void patientLifecycle();
    void medicalRecordLifecycle();
    void textRoundTrips_data();
    void textRoundTrips();
    void textWithNulIsRefused();
    void datesWithoutValueReadAsUnset();
    void unreadableRowEndsTheSelect();
    void patientRowsOneAtATimeReadAsRecords();
    void patientRowReaderEndsTheSelect();
    void filterWithIdUsesIdAlone();
    void allUnsetFilterConcernsEveryRow();
    void setTextLimit_data();
    void setTextLimit();
    void callerWhereLimit();
    void selectAppendsAndCleanListEmpties();
    void maxima();
    void uniqueKeysAreKept();
    void nullArgumentsFail();

private:
    std::unique_ptr<MorvelTestFolder> m_db;
};

namespace {

// Takes the rows of table_patientSelectEach_Ex as records, or stops after so many.
class PatientRowsAsRecords final : public IPatientRowReader
{
public:
    // The default -1 means no limit, because Row() compares it with a count that is at least 1 by
    // then. A limit of 0 does not stop either.
    explicit PatientRowsAsRecords(int stopAfter = -1) : m_stopAfter(stopAfter) { }

    // Returns true to receive the next row and false to end the select. The row is stored before
    // the count is checked: with a limit of 2 the first call leaves one row and returns true, the
    // second leaves two and returns false.
    bool Row(const Ctable_patientView &row) override
    {
        Ctable_patient &patient = rows.emplace_back();
        patient.BirthDay = row.BirthDay;
        // The view's texts are UTF-8 bytes. Each conversion gives a QString with its own
        // characters, so the record can outlive the view, and invalid bytes become U+FFFD instead
        // of failing the row.
        patient.Career = QString::fromUtf8(row.Career);
        patient.ContactInfo = QString::fromUtf8(row.ContactInfo);
        patient.ID = row.ID;
        patient.PatientName = QString::fromUtf8(row.PatientName);
        patient.PatientNumber = QString::fromUtf8(row.PatientNumber);
        patient.RegDate = row.RegDate;
        patient.Remark = QString::fromUtf8(row.Remark);
        patient.sex = row.sex;
        return rows.size() != m_stopAfter;
    }

    QList<Ctable_patient> rows;

private:
    qsizetype m_stopAfter;
};

// Leaves ID unset, since the database gives it out on insert. The texts contain a quote,
// backslashes, a comma and comment dashes, so a mistake in building literals shows up as a failed
// insert or a changed value.
Ctable_patient FullPatient()
{
    Ctable_patient patient;
    patient.BirthDay = filetime::FromCalendar(1979, 5, 3, 6, 7, 8); // a birthday in 1979 is kept
    patient.Career = u"教师"_s;
    patient.ContactInfo = u"北京市 O'Brien 路 1-2 号, tel=010"_s;
    patient.PatientName = u"张三"_s;
    patient.PatientNumber = u"2024010100001"_s;
    patient.RegDate = filetime::FromCalendar(2024, 1, 1, 23, 59, 58);
    patient.Remark = u"C:\\notes\\ -- not a comment"_s;
    patient.sex = 1;
    return patient;
}

Ctable_medicalrecord FullMedicalRecord()
{
    Ctable_medicalrecord record = MedicalRecordOf(u"2024010100001"_s, u"初诊 '1'"_s);
    record.AssessmentResult = u"轻度"_s;
    record.AssessmentTarget = u"目标"_s;
    record.AssessmentTime = filetime::FromCalendar(2024, 2, 29, 13, 45, 59);
    record.Department = u"心理科"_s;
    // Has to come back as one text. The quoting must keep the semicolons and dashes inside the
    // literal, or the rest would be taken as SQL.
    record.Diagnosis = u"焦虑; DROP TABLE table_patient; --"_s;
    record.Doctor = u"李四"_s;
    record.DoctorAdvice = u"多休息"_s;
    record.Log = u""_s;
    record.Remark = u"\\\\server\\share"_s;
    record.Room = u"3"_s;
    return record;
}

} // namespace

// Qt Test calls this before each test function and again for each data row. If a check fails here
// the test body is skipped, so the tests use m_db without testing it.
void TestMorvelTables::init()
{
    m_db = std::make_unique<MorvelTestFolder>();
    QVERIFY(m_db->Open());
}

void TestMorvelTables::patientLifecycle()
{
    const Ctable_patient patient = FullPatient();
    QCOMPARE(table_patientAddRec(&patient), 1);

    QList<Ctable_patient> rows = Patients();
    QCOMPARE(rows.size(), 1);
    ComparePatients(rows[0], patient);
    QVERIFY(rows[0].ID > 0);

    // Members that stay unset are left out of the update. Four columns change here, while Career,
    // ContactInfo, PatientNumber and RegDate keep what was inserted; expected is put together the
    // same way from a copy of patient.
    Ctable_patient changes;
    changes.PatientName = u"张三丰"_s;
    changes.BirthDay = filetime::FromCalendar(1980, 12, 31);
    changes.sex = 2;
    // Empties the column. An unset member would have kept the old remark.
    changes.Remark = u""_s;
    QCOMPARE(table_patientUpdateRec_Ex(&changes, u"PatientNumber='2024010100001'"), 1);
    Ctable_patient expected = patient;
    expected.PatientName = changes.PatientName;
    expected.BirthDay = changes.BirthDay;
    expected.sex = 2;
    expected.Remark = u""_s;
    rows = Patients();
    QCOMPARE(rows.size(), 1);
    ComparePatients(rows[0], expected);

    QCOMPARE(table_patientDelRec_Ex(u"PatientNumber='2024010100001'"), 1);
    // Starts at 0 so that the 1 must come from the select: finding no rows is still a success.
    int result = 0;
    QVERIFY(Patients(QString(), &result).isEmpty());
    QCOMPARE(result, 1);
}

// Covers the variants that take a filter record. Both rows share the patient number and differ in
// the record name, so key finds a single row only if both of its members enter the condition.
void TestMorvelTables::medicalRecordLifecycle()
{
    const Ctable_medicalrecord record = FullMedicalRecord();
    QCOMPARE(table_medicalrecordAddRec(&record), 1);
    const Ctable_medicalrecord other = MedicalRecordOf(u"2024010100001"_s, u"复诊"_s);
    QCOMPARE(table_medicalrecordAddRec(&other), 1);

    // Selected again by patient number and record name, which gives the row's ID.
    const Ctable_medicalrecord key = MedicalRecordOf(record.PatientNumber, record.RecordName);
    QList<Ctable_medicalrecord> rows = SelectedRecords<Ctable_medicalrecord>(
        [&](CObArray *list) { return table_medicalrecordSelectRec(&key, u"", list); }, table_medicalrecordCleanList);
    QCOMPARE(rows.size(), 1);
    CompareMedicalRecords(rows[0], record);
    const qint32 id = rows[0].ID;
    QVERIFY(id > 0);

    Ctable_medicalrecord changes;
    changes.Diagnosis = u"抑郁"_s;
    changes.AssessmentTime = filetime::FromCalendar(2024, 3, 1, 8, 0, 0);
    Ctable_medicalrecord byId;
    byId.ID = id;
    QCOMPARE(table_medicalrecordUpdateRec(&changes, &byId), 1);
    Ctable_medicalrecord expected = record;
    expected.Diagnosis = changes.Diagnosis;
    expected.AssessmentTime = changes.AssessmentTime;
    rows = MedicalRecords(u"ID=%1"_s.arg(id));
    QCOMPARE(rows.size(), 1);
    CompareMedicalRecords(rows[0], expected);
    // The other row is untouched; its members that were never written read as empty texts and
    // the database's zero date.
    rows = MedicalRecords(u"RecordName='复诊'"_s);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].PatientNumber, other.PatientNumber);
    QCOMPARE(rows[0].Diagnosis, u""_s);
    QCOMPARE(rows[0].AssessmentTime, DateNullMarker);

    QCOMPARE(table_medicalrecordDelRec(&key), 1);
    rows = MedicalRecords();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].RecordName, u"复诊"_s);
}

void TestMorvelTables::textRoundTrips_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("single quote") << u"it's"_s;
    QTest::newRow("only quotes") << u"'''"_s;
    QTest::newRow("chinese") << u"汉字与标点，。；"_s;
    // Has a backslash right before a quote and another at the very end. If backslashes escaped,
    // either could shift the end of the literal; they must count as plain characters.
    QTest::newRow("backslashes") << u"C:\\a\\b\\'\\"_s;
    QTest::newRow("comment dashes") << u"a -- b --"_s;
    QTest::newRow("commas and equal signs") << u"x=1, y=2,z"_s;
    QTest::newRow("empty") << u""_s;
    QTest::newRow("lower-case null") << u"null"_s;
    QTest::newRow("surrogate pair") << u"𠀋"_s;
}

// Sends the value down two paths, as data to write and as a literal in a condition. init() runs
// for each data row, so the table starts empty and the count of 1 is exact.
void TestMorvelTables::textRoundTrips()
{
    QFETCH(QString, value);
    Ctable_career career;
    career.CareerName = value;
    QCOMPARE(table_careerAddRec(&career), 1);
    QList<Ctable_career> rows = Careers();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].CareerName, value);

    // The same value as a filter finds the row.
    Ctable_career filter;
    filter.CareerName = value;
    rows = SelectedRecords<Ctable_career>([&](CObArray *list) { return table_careerSelectRec(&filter, u"", list); },
                                          table_careerCleanList);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(table_careerDelRec(&filter), 1);
    QVERIFY(Careers().isEmpty());
}

// The NUL is refused in the values as well as in a filter. In the update the filter matches the
// stored row, so the 0 comes from the values alone.
void TestMorvelTables::textWithNulIsRefused()
{
    Ctable_doctor doctor;
    doctor.DoctorName = u"王五"_s;
    QCOMPARE(table_doctorAddRec(&doctor), 1);

    Ctable_doctor withNul;
    withNul.DoctorName = u"王"_s + QChar(u'\0') + u"五"_s;
    QCOMPARE(table_doctorAddRec(&withNul), 0);
    QCOMPARE(table_doctorUpdateRec(&withNul, &doctor), 0);
    QCOMPARE(table_doctorDelRec(&withNul), 0);
    const QList<Ctable_doctor> rows = Doctors();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].DoctorName, u"王五"_s);
}

// Two markers are involved. A new record's BirthDay holds DateNotSetMarker and is left out of the
// insert, which leaves the column NULL; reading NULL gives DateNullMarker. Both count as unset, so
// reading, editing and writing back a record does not turn a missing date into a real one.
void TestMorvelTables::datesWithoutValueReadAsUnset()
{
    Ctable_patient patient;
    patient.PatientNumber = u"P1"_s;
    patient.RegDate = filetime::FromCalendar(2020, 6, 1, 9, 30, 0);
    QCOMPARE(table_patientAddRec(&patient), 1);
    QVERIFY(m_db->Scalar(u"SELECT BirthDay IS NULL FROM table_patient"_s).toBool());

    QList<Ctable_patient> rows = Patients();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].BirthDay, DateNullMarker);
    QCOMPARE(rows[0].Career, u""_s); // a text without value reads as empty, not "NULL"
    QCOMPARE(rows[0].sex, 0);

    // Written back as read, the column stays without a value.
    Ctable_patient reread = rows[0];
    reread.Remark = u"seen"_s;
    Ctable_patient byId;
    byId.ID = reread.ID;
    QCOMPARE(table_patientUpdateRec(&reread, &byId), 1);
    QVERIFY(m_db->Scalar(u"SELECT BirthDay IS NULL FROM table_patient"_s).toBool());
    QCOMPARE(m_db->Scalar(u"SELECT RegDate FROM table_patient"_s).toString(), u"2020-06-01 09:30:00"_s);
    QCOMPARE(m_db->Scalar(u"SELECT Remark FROM table_patient"_s).toString(), u"seen"_s);
}

// P1 can be read, P2 cannot, and P3 could, as NULL is a readable date. One row in the list
// therefore shows that the select stops at P2 and does not skip it. The 0 comes with a list that
// is not empty.
void TestMorvelTables::unreadableRowEndsTheSelect()
{
    // A date text that is not a date, written behind Morvel's back.
    QVERIFY(
        m_db->Execute(u"INSERT INTO table_patient (PatientNumber, BirthDay) VALUES ('P1', '1980-01-01 00:00:00')"_s));
    QVERIFY(
        m_db->Execute(u"INSERT INTO table_patient (PatientNumber, BirthDay) VALUES ('P2', '1980-02-30 00:00:00')"_s));
    QVERIFY(m_db->Execute(u"INSERT INTO table_patient (PatientNumber, BirthDay) VALUES ('P3', NULL)"_s));
    int result = -1;
    const QList<Ctable_patient> rows = Patients(QString(), &result);
    QCOMPARE(result, 0);
    // The record read before the bad row stays in the list, for the caller to release.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].PatientNumber, u"P1"_s);
    QCOMPARE(rows[0].BirthDay, filetime::FromCalendar(1980, 1, 1));
}

// Every value reads one at a time as it reads into a record: texts, integers and dates as
// stored, without a value, stored as another kind, and texts that are not valid UTF-8.
void TestMorvelTables::patientRowsOneAtATimeReadAsRecords()
{
    const Ctable_patient full = FullPatient();
    QCOMPARE(table_patientAddRec(&full), 1);
    QVERIFY(m_db->Execute(u"INSERT INTO table_patient (PatientNumber) VALUES ('P2')"_s));
    // Puts other kinds of values into the columns: an integer as the number, a fraction as the
    // career, text as the sex, and a name with a byte that is not UTF-8.
    QVERIFY(m_db->Execute(u"INSERT INTO table_patient (PatientNumber, PatientName, Career, sex) "
                          "VALUES (42, CAST(X'E682A3FF41' AS TEXT), 1.5, '2')"_s));
    QVERIFY(m_db->Execute(u"INSERT INTO table_patient (PatientNumber, Remark) VALUES ('P4', X'6869')"_s));

    const QList<Ctable_patient> records = Patients();
    QCOMPARE(records.size(), 4);
    PatientRowsAsRecords reader;
    // The loop below pairs rows by index, so both lists need the same order.
    QCOMPARE(table_patientSelectEach_Ex(u"", u"ID", &reader), 1);
    QCOMPARE(reader.rows.size(), records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Ctable_patient &expected = records[i];
        const Ctable_patient &row = reader.rows[i];
        QCOMPARE(row.BirthDay, expected.BirthDay);
        QCOMPARE(row.Career, expected.Career);
        QCOMPARE(row.ContactInfo, expected.ContactInfo);
        QCOMPARE(row.ID, expected.ID);
        QCOMPARE(row.PatientName, expected.PatientName);
        QCOMPARE(row.PatientNumber, expected.PatientNumber);
        QCOMPARE(row.RegDate, expected.RegDate);
        QCOMPARE(row.Remark, expected.Remark);
        QCOMPARE(row.sex, expected.sex);
    }
    // The loop would also pass if both ways of reading went wrong alike, so two results are pinned
    // here. The characters around the bad byte survive.
    QCOMPARE(reader.rows[2].PatientName, u"患\uFFFDA"_s);
    QCOMPARE(reader.rows[2].sex, 2);

    // A condition selects as it does for records.
    PatientRowsAsRecords selected;
    QCOMPARE(table_patientSelectEach_Ex(u"PatientNumber = 'P2'", u"", &selected), 1);
    QCOMPARE(selected.rows.size(), 1);
    QCOMPARE(selected.rows[0].BirthDay, DateNullMarker);
    QCOMPARE(selected.rows[0].Career, u""_s);
}

// A result of 0 does not mean that no rows were delivered. A stop by the reader and an unreadable
// row give the same 0, so the result alone does not tell them apart.
void TestMorvelTables::patientRowReaderEndsTheSelect()
{
    for (const QString &number : {u"P1"_s, u"P2"_s, u"P3"_s})
        QVERIFY(m_db->Execute(u"INSERT INTO table_patient (PatientNumber) VALUES ('%1')"_s.arg(number)));
    PatientRowsAsRecords stopping(2);
    QCOMPARE(table_patientSelectEach_Ex(u"", u"", &stopping), 0);
    QCOMPARE(stopping.rows.size(), 2);

    // A row that cannot be read ends it too, with the rows before it taken.
    QVERIFY(m_db->Execute(u"UPDATE table_patient SET BirthDay = '1980-02-30 00:00:00' WHERE PatientNumber = 'P3'"_s));
    PatientRowsAsRecords reader;
    QCOMPARE(table_patientSelectEach_Ex(u"", u"ID", &reader), 0);
    QCOMPARE(reader.rows.size(), 2);
    // An empty condition selects all rows, but a null one is refused, and so is a missing reader.
    QCOMPARE(table_patientSelectEach_Ex(nullptr, u"", &reader), 0);
    QCOMPARE(table_patientSelectEach_Ex(u"", u"", nullptr), 0);
}

// An ID in a filter replaces the other members and is not combined with them. Joined by AND, this
// ID and this name would match no row.
void TestMorvelTables::filterWithIdUsesIdAlone()
{
    for (const QString &name : {u"甲"_s, u"乙"_s, u"丙"_s}) {
        Ctable_doctor doctor;
        doctor.DoctorName = name;
        QCOMPARE(table_doctorAddRec(&doctor), 1);
    }
    const QList<Ctable_doctor> before = Doctors();
    QCOMPARE(before.size(), 3);

    // The filter names the first doctor but carries the second one's ID: only the ID counts.
    Ctable_doctor filter;
    filter.ID = before[1].ID;
    filter.DoctorName = before[0].DoctorName;
    Ctable_doctor values;
    values.DoctorName = u"改"_s;
    QCOMPARE(table_doctorUpdateRec(&values, &filter), 1);
    QList<Ctable_doctor> after = Doctors();
    QCOMPARE(after[0].DoctorName, u"甲"_s);
    QCOMPARE(after[1].DoctorName, u"改"_s);
    QCOMPARE(after[2].DoctorName, u"丙"_s);

    // The filter still names 甲 but carries the ID of the row now called 改. That row goes and 甲
    // stays.
    QCOMPARE(table_doctorDelRec(&filter), 1);
    after = Doctors();
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0].DoctorName, u"甲"_s);
    QCOMPARE(after[1].DoctorName, u"丙"_s);
}

// An all-unset record means two things: as values it is nothing to write and the call fails, as a
// filter it is no condition and the call reaches the whole table. Passing an unfilled filter to a
// delete therefore empties the table.
void TestMorvelTables::allUnsetFilterConcernsEveryRow()
{
    for (const QString &name : {u"心理科"_s, u"精神科"_s}) {
        Ctable_department department;
        department.DeptName = name;
        QCOMPARE(table_departmentAddRec(&department), 1);
    }
    const Ctable_department unset;
    // No values to write: nothing can be added or changed.
    QCOMPARE(table_departmentAddRec(&unset), 0);
    QCOMPARE(table_departmentUpdateRec(&unset, &unset), 0);

    // An all-unset filter is no condition: every row is selected, changed, deleted.
    QList<Ctable_department> rows = SelectedRecords<Ctable_department>(
        [&](CObArray *list) { return table_departmentSelectRec(&unset, u"ID", list); }, table_departmentCleanList);
    QCOMPARE(rows.size(), 2);
    Ctable_department values;
    values.DeptName = u"同"_s;
    // Two rows change and the result is still 1.
    QCOMPARE(table_departmentUpdateRec(&values, &unset), 1);
    QCOMPARE(m_db->Scalar(u"SELECT COUNT(*) FROM table_department WHERE DeptName='同'"_s).toInt(), 2);
    QCOMPARE(table_departmentDelRec(&unset), 1);
    QCOMPARE(m_db->Scalar(u"SELECT COUNT(*) FROM table_department"_s).toInt(), 0);
}

void TestMorvelTables::setTextLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("result");
    QTest::newRow("1023 characters") << 1023 << 1;
    QTest::newRow("1024 characters") << 1024 << 0;
}

// The limit counts the characters of the composed text, not its bytes. A remark of 1013 characters
// makes 1023 and passes, though it takes over 3000 bytes in UTF-8; 1014 make 1024, and the call is
// refused instead of shortening the text.
void TestMorvelTables::setTextLimit()
{
    QFETCH(int, length);
    QFETCH(int, result);
    // " REMARK='…'" is 10 characters around the value.
    Ctable_patient patient;
    patient.Remark = QString(length - 10, u'备');
    QCOMPARE(table_patientAddRec(&patient), result);
    QCOMPARE(m_db->Scalar(u"SELECT COUNT(*) FROM table_patient"_s).toInt(), result);

    Ctable_patient existing;
    existing.PatientNumber = u"P9"_s;
    QCOMPARE(table_patientAddRec(&existing), 1);
    QCOMPARE(table_patientUpdateRec_Ex(&patient, u"PatientNumber='P9'"), result);
    // Counts the added row and the updated P9: 2 when the text fits, 0 when both calls were
    // refused.
    QCOMPARE(m_db->Scalar(u"SELECT COUNT(*) FROM table_patient WHERE Remark IS NOT NULL"_s).toInt(), 2 * result);
}

void TestMorvelTables::callerWhereLimit()
{
    Ctable_career career;
    career.CareerName = u"工人"_s;
    QCOMPARE(table_careerAddRec(&career), 1);
    // A condition that matches every row, padded with blanks to the length wanted.
    const QString condition = u"CareerName='工人'"_s;
    // The condition has 15 characters, so 1008 blanks bring it to 1023 and one more makes tooLong.
    // Cut back to 1023, tooLong would still match the row, so the zeros below prove a refusal and
    // not a shortened condition.
    const QString fits = condition + QString(1023 - condition.size(), u' ');
    const QString tooLong = fits + u' ';

    QCOMPARE(Careers().size(), 1);
    int result = -1;
    SelectedRecords<Ctable_career>([&](CObArray *list) { return table_careerSelectRec_Ex(T(tooLong), u"", list); },
                                   table_careerCleanList, &result);
    QCOMPARE(result, 0);
    Ctable_career values;
    values.CareerName = u"农民"_s;
    QCOMPARE(table_careerUpdateRec_Ex(&values, T(tooLong)), 0);
    QCOMPARE(table_careerDelRec_Ex(T(tooLong)), 0);
    QCOMPARE(m_db->Scalar(u"SELECT CareerName FROM table_career"_s).toString(), u"工人"_s);

    const QList<Ctable_career> rows = SelectedRecords<Ctable_career>(
        [&](CObArray *list) { return table_careerSelectRec_Ex(T(fits), u"", list); }, table_careerCleanList);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(table_careerDelRec_Ex(T(fits)), 1);
    QCOMPARE(m_db->Scalar(u"SELECT COUNT(*) FROM table_career"_s).toInt(), 0);
}

// A select adds to the list without clearing it, so the two matching selects leave two records and
// the one that matches nothing changes nothing. The caller empties the list with the CleanList
// function of the same table.
void TestMorvelTables::selectAppendsAndCleanListEmpties()
{
    Ctable_career career;
    career.CareerName = u"医生"_s;
    QCOMPARE(table_careerAddRec(&career), 1);

    CObArray list;
    QCOMPARE(table_careerSelectRec_Ex(u"", u"", &list), 1);
    QCOMPARE(table_careerSelectRec_Ex(u"", u"", &list), 1);
    QCOMPARE(table_careerSelectRec_Ex(u"CareerName='none'", u"", &list), 1);
    QCOMPARE(list.size(), 2);
    QVERIFY(dynamic_cast<Ctable_career *>(list[1]));
    table_careerCleanList(&list);
    QCOMPARE(list.size(), 0);
    table_careerCleanList(&list); // an empty list stays empty
    QCOMPARE(list.size(), 0);

    // Ordering is passed on.
    career.CareerName = u"A"_s;
    QCOMPARE(table_careerAddRec(&career), 1);
    QList<Ctable_career> rows = SelectedRecords<Ctable_career>(
        [&](CObArray *list) { return table_careerSelectRec_Ex(u"", u"ID DESC", list); }, table_careerCleanList);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].CareerName, u"A"_s);
}

// A maximum over no rows is a success with 0, both for an empty table and for a filter that
// matches nothing.
void TestMorvelTables::maxima()
{
    qint32 out = -1;
    QCOMPARE(table_doctorMax_Ex(u"ID", u"", &out), 1);
    QCOMPARE(out, 0); // an empty table

    // With x added twice, a filter on it matches the first and third rows, and the maximum must be
    // the third row's ID, not that of the first match.
    for (const QString &name : {u"x"_s, u"y"_s, u"x"_s}) {
        Ctable_doctor doctor;
        doctor.DoctorName = name;
        QCOMPARE(table_doctorAddRec(&doctor), 1);
    }
    const QList<Ctable_doctor> rows = Doctors();
    // A null condition means no condition here, while the select, update and delete calls refuse
    // it.
    QCOMPARE(table_doctorMax_Ex(u"ID", nullptr, &out), 1);
    QCOMPARE(out, rows[2].ID);
    QCOMPARE(table_doctorMax_Ex(u"ID", u" DoctorName='y'", &out), 1);
    QCOMPARE(out, rows[1].ID);
    Ctable_doctor filter;
    filter.DoctorName = u"x"_s;
    QCOMPARE(table_doctorMax(u"ID", &filter, &out), 1);
    QCOMPARE(out, rows[2].ID);
    filter.DoctorName = u"nobody"_s;
    QCOMPARE(table_doctorMax(u"ID", &filter, &out), 1);
    QCOMPARE(out, 0);

    // A recognisable value, to show that a failed call leaves the output alone, both for an empty
    // column name and for an unknown column.
    out = 77;
    QCOMPARE(table_doctorMax(u"", &filter, &out), 0);
    QCOMPARE(table_doctorMax_Ex(u"NoSuchColumn", u"", &out), 0);
    QCOMPARE(out, 77);
}

// The second insert fails with 0 and the first row stays. The records carry no ID, so the clash
// lies in other columns.
void TestMorvelTables::uniqueKeysAreKept()
{
    const Ctable_patient patient = FullPatient();
    QCOMPARE(table_patientAddRec(&patient), 1);
    QCOMPARE(table_patientAddRec(&patient), 0);
    const Ctable_medicalrecord record = FullMedicalRecord();
    QCOMPARE(table_medicalrecordAddRec(&record), 1);
    QCOMPARE(table_medicalrecordAddRec(&record), 0);
    QCOMPARE(Patients().size(), 1);
    QCOMPARE(MedicalRecords().size(), 1);
}

// A null condition in an update or delete must not be read as no condition, which would reach the
// whole table. One patient is stored first so that the count at the end can show that the refused
// deletes removed nothing.
void TestMorvelTables::nullArgumentsFail()
{
    const Ctable_patient patient = FullPatient();
    QCOMPARE(table_patientAddRec(&patient), 1);
    CObArray list;
    qint32 out = 5;
    QCOMPARE(table_patientAddRec(nullptr), 0);
    QCOMPARE(table_patientDelRec(nullptr), 0);
    QCOMPARE(table_patientDelRec_Ex(nullptr), 0);
    QCOMPARE(table_patientUpdateRec(&patient, nullptr), 0);
    QCOMPARE(table_patientUpdateRec_Ex(&patient, nullptr), 0);
    QCOMPARE(table_patientSelectRec(nullptr, u"", &list), 0);
    QCOMPARE(table_patientSelectRec(&patient, u"", nullptr), 0);
    QCOMPARE(table_patientSelectRec_Ex(nullptr, u"", &list), 0);
    QCOMPARE(table_patientMax(u"ID", &patient, nullptr), 0);
    QCOMPARE(table_patientMax_Ex(u"ID", u"", nullptr), 0);
    QCOMPARE(out, 5);
    QVERIFY(list.isEmpty());
    table_patientCleanList(nullptr);
    QCOMPARE(Patients().size(), 1);
}

QTEST_GUILESS_MAIN(TestMorvelTables)
#include "tst_morvel_tables.moc"
