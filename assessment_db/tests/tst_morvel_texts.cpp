// The texts Morvel composes from records: SET lists, WHERE clauses, MAX queries and column lists,
// with their not-set rules, literals and 1023-character limit.

#include "assessment_db/src/DateText.h"
#include "assessment_db/src/TableTexts.h"

#include <QTest>

using namespace morvel;
using namespace Qt::StringLiterals;

// Checks the composed SQL texts on their own, without a database, by comparing them with the exact
// strings expected. Records go into BuildSetList and BuildWhereClause, a caller's condition into
// CopyWhereText and BuildMaxQuery, and dates pass through ParseDateText and FormatDateText. The
// builders return 1 and fill the string passed in, or return 0. An empty text with result 1 is
// valid and means that nothing was set. FILETIME is declared as a metatype because a data column
// in notSetMembers_data() has that type.
Q_DECLARE_METATYPE(FILETIME)

class TestMorvelTexts : public QObject
{
    Q_OBJECT

private slots:
    void recordDatesCountFrom1601();
    void newRecordsGiveEmptyTexts();
    void patientTermsInMemberOrder();
    void medicalRecordTermsIncludePlaceholders();
    void filterWithIdUsesIdAlone();
    void notSetMembers_data();
    void notSetMembers();
    void textLiteralsKeepTheirCharacters_data();
    void textLiteralsKeepTheirCharacters();
    void textWithNulIsRefused();
    void dateAfter9999FailsTheText();
    void setAndWhereLimit_data();
    void setAndWhereLimit();
    void doubledQuotesCountTowardsTheLimit();
    void callerWhereLimit();
    void maxQuery_data();
    void maxQuery();
    void columnLists();
    void dateTexts_data();
    void dateTexts();
};

// A FILETIME counts steps of 100 nanoseconds from 1601. From there to 1970 are 134774 days, or
// 11644473600 seconds, and 10000000 steps per second give the second count.
void TestMorvelTexts::recordDatesCountFrom1601()
{
    QCOMPARE(filetime::FromCalendar(1601, 1, 1).Count(), 0u);
    QCOMPARE(filetime::FromCalendar(1970, 1, 1).Count(), 116444736000000000ull);
    QCOMPARE(Ctable_patient().BirthDay, DateNotSetMarker);
    const QDateTime marker = DateTimeFromFileTime(DateNotSetMarker);
    QCOMPARE(marker.date(), QDate(1979, 10, 21));
    QCOMPARE(marker.time(), QTime(0, 0));
    // The calendar fields go through unchanged, whatever zone a QDateTime carries.
    const QDateTime local(QDate(2024, 3, 31), QTime(2, 30, 15));
    // The result is compared with local's own fields, not with literals: some European zones skip
    // the hour after 2:00 on this date, and QDateTime may already have adjusted the time there.
    const QDateTime back = DateTimeFromFileTime(FileTimeFromDateTime(local));
    QCOMPARE(back.date(), local.date());
    QCOMPARE(back.time(), local.time());
}

void TestMorvelTexts::newRecordsGiveEmptyTexts()
{
    // Filled beforehand, so that empty strings afterwards prove the builders replaced the content.
    QString set = u"x"_s, where = u"x"_s;
    QCOMPARE(BuildSetList(Ctable_patient(), set), 1);
    QCOMPARE(BuildWhereClause(Ctable_patient(), where), 1);
    QVERIFY(set.isEmpty() && where.isEmpty());
    QCOMPARE(BuildSetList(Ctable_medicalrecord(), set), 1);
    QCOMPARE(BuildWhereClause(Ctable_medicalrecord(), where), 1);
    QVERIFY(set.isEmpty() && where.isEmpty());
    for (int result : {BuildSetList(Ctable_career(), set), BuildWhereClause(Ctable_department(), where),
                       BuildSetList(Ctable_doctor(), set)})
        QCOMPARE(result, 1);
    QVERIFY(set.isEmpty() && where.isEmpty());
}

// Terms follow the alphabetical order of the members, not the order of assignment. Each starts
// with a blank; a comma joins them in a SET list and AND in a WHERE clause. Numbers have a blank
// after the equal sign, texts are quoted.
void TestMorvelTexts::patientTermsInMemberOrder()
{
    Ctable_patient patient;
    patient.PatientName = u"张三"_s;
    patient.sex = 1;
    QString text;
    QCOMPARE(BuildSetList(patient, text), 1);
    QCOMPARE(text, u" PATIENTNAME='张三' ,  SEX= 1"_s);
    QCOMPARE(BuildWhereClause(patient, text), 1);
    QCOMPARE(text, u" PATIENTNAME='张三' AND  SEX= 1"_s);

    patient.BirthDay = filetime::FromCalendar(1980, 2, 29, 7, 5, 9);
    patient.Career = u"教师"_s;
    patient.ContactInfo = u""_s;
    patient.PatientNumber = u"2024010100001"_s;
    patient.RegDate = filetime::FromCalendar(2024, 1, 1, 23, 59, 58);
    patient.Remark = u"r"_s;
    patient.ID = 3; // never in a SET list
    QCOMPARE(BuildSetList(patient, text), 1);
    QCOMPARE(text,
             u" BIRTHDAY=cdate('1980-02-29 07:05:09') ,  CAREER='教师' ,  CONTACTINFO='' ,  "
             "PATIENTNAME='张三' ,  PATIENTNUMBER='2024010100001' ,  "
             "REGDATE=cdate('2024-01-01 23:59:58') ,  REMARK='r' ,  SEX= 1"_s);
}

void TestMorvelTexts::medicalRecordTermsIncludePlaceholders()
{
    Ctable_medicalrecord record;
    record.AnswerSheet = 4; // a positive placeholder enters as a number
    record.AssessmentTime = filetime::FromCalendar(2023, 12, 31, 12, 0, 1);
    record.PatientNumber = u"P1"_s;
    record.RecordName = u"R1"_s;
    QString text;
    QCOMPARE(BuildWhereClause(record, text), 1);
    QCOMPARE(text,
             u" ANSWERSHEET= 4 AND  ASSESSMENTTIME=cdate('2023-12-31 12:00:01') AND  "
             "PATIENTNUMBER='P1' AND  RECORDNAME='R1'"_s);
}

// The ID ends the matter: no other term joins it, although name and sex are set as well.
void TestMorvelTexts::filterWithIdUsesIdAlone()
{
    Ctable_patient patient;
    patient.ID = 7;
    patient.PatientName = u"张三"_s;
    patient.sex = 2;
    QString text;
    QCOMPARE(BuildWhereClause(patient, text), 1);
    QCOMPARE(text, u" ID= 7"_s);
    Ctable_medicalrecord record;
    record.ID = 12;
    record.RecordName = QString(2000, u'x'); // not looked at, so not too long either
    QCOMPARE(BuildWhereClause(record, text), 1);
    QCOMPARE(text, u" ID= 12"_s);
}

// Each row sets at most one member and leaves the others unset, so the expected text is a single
// term or empty. For sex, 0 and negative numbers both count as unset.
void TestMorvelTexts::notSetMembers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("sex");
    QTest::addColumn<FILETIME>("birthDay");
    QTest::addColumn<QString>("expected");

    const FILETIME unset = DateNotSetMarker;
    QTest::newRow("NULL text") << u"NULL"_s << 0 << unset << QString();
    QTest::newRow("lower-case null is a value") << u"null"_s << 0 << unset << u" PATIENTNAME='null'"_s;
    QTest::newRow("empty text is a value") << u""_s << 0 << unset << u" PATIENTNAME=''"_s;
    QTest::newRow("negative sex") << u"NULL"_s << -1 << unset << QString();
    QTest::newRow("sex 2") << u"NULL"_s << 2 << unset << u" SEX= 2"_s;
    QTest::newRow("database null date") << u"NULL"_s << 0 << DateNullMarker << QString();
    // Still unset 400 milliseconds past the marker, so fractions of a second are ignored. One
    // whole second past it is a real date, as a later row shows.
    QTest::newRow("marker with milliseconds")
        << u"NULL"_s << 0 << filetime::FromCalendar(1979, 10, 21, 0, 0, 0, 400) << QString();
    // Only the two markers are unset: a patient born in 1979 keeps the birthday.
    QTest::newRow("born in 1979") << u"NULL"_s << 0 << filetime::FromCalendar(1979, 5, 3)
                                  << u" BIRTHDAY=cdate('1979-05-03 00:00:00')"_s;
    QTest::newRow("marker day, other time") << u"NULL"_s << 0 << filetime::FromCalendar(1979, 10, 21, 0, 0, 1)
                                            << u" BIRTHDAY=cdate('1979-10-21 00:00:01')"_s;
    QTest::newRow("another day of 1899") << u"NULL"_s << 0 << filetime::FromCalendar(1899, 1, 2)
                                         << u" BIRTHDAY=cdate('1899-01-02 00:00:00')"_s;
    QTest::newRow("1980") << u"NULL"_s << 0 << filetime::FromCalendar(1980, 1, 1)
                          << u" BIRTHDAY=cdate('1980-01-01 00:00:00')"_s;
}

// Both builders are held to the same string, because they differ in the separator and a single
// term has none.
void TestMorvelTexts::notSetMembers()
{
    QFETCH(QString, name);
    QFETCH(int, sex);
    QFETCH(FILETIME, birthDay);
    QFETCH(QString, expected);
    Ctable_patient patient;
    patient.PatientName = name;
    patient.sex = sex;
    patient.BirthDay = birthDay;
    QString set, where;
    QCOMPARE(BuildSetList(patient, set), 1);
    QCOMPARE(BuildWhereClause(patient, where), 1);
    QCOMPARE(set, expected);
    QCOMPARE(where, expected);
}

void TestMorvelTexts::textLiteralsKeepTheirCharacters_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("literal");
    QTest::newRow("quote") << u"it's"_s << u"'it''s'"_s;
    // Two quotes double to four, and the enclosing pair makes six.
    QTest::newRow("quotes only") << u"''"_s << u"''''''"_s;
    QTest::newRow("comment dashes") << u"a -- b"_s << u"'a -- b'"_s;
    // The backslash does not escape the quote after it: the quote is doubled as usual and the
    // backslashes stay single.
    QTest::newRow("backslashes") << u"C:\\a\\'"_s << u"'C:\\a\\'''"_s;
    QTest::newRow("comma and equals") << u"a=1, b=2"_s << u"'a=1, b=2'"_s;
}

void TestMorvelTexts::textLiteralsKeepTheirCharacters()
{
    QFETCH(QString, value);
    QFETCH(QString, literal);
    Ctable_doctor doctor;
    doctor.DoctorName = value;
    QString text;
    QCOMPARE(BuildSetList(doctor, text), 1);
    QCOMPARE(text, u" DOCTORNAME="_s + literal);
}

// This failure leaves the caller's string as it was, where a success would have replaced it.
void TestMorvelTexts::textWithNulIsRefused()
{
    Ctable_career career;
    career.CareerName = u"a"_s + QChar(u'\0') + u"b"_s;
    QString text = u"kept"_s;
    QCOMPARE(BuildSetList(career, text), 0);
    QCOMPARE(BuildWhereClause(career, text), 0);
    QCOMPARE(text, u"kept"_s);
}

// The year 10000 does not fit the four-digit form. The whole text fails, since dropping the term
// would let a WHERE clause match more rows than asked for.
void TestMorvelTexts::dateAfter9999FailsTheText()
{
    Ctable_medicalrecord record;
    record.AssessmentTime = filetime::FromCalendar(10000, 1, 1);
    QString text;
    QCOMPARE(BuildSetList(record, text), 0);
    QCOMPARE(BuildWhereClause(record, text), 0);
}

void TestMorvelTexts::setAndWhereLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("result");
    QTest::newRow("1023") << 1023 << 1;
    QTest::newRow("1024") << 1024 << 0;
}

void TestMorvelTexts::setAndWhereLimit()
{
    QFETCH(int, length);
    QFETCH(int, result);
    // " PATIENTNUMBER='…'" is 17 characters around the value.
    Ctable_patient patient;
    // 1006 nines give 1023 characters and 1007 give 1024, so the column name and quotes use up
    // part of the limit.
    patient.PatientNumber = QString(length - 17, u'9');
    QString set, where;
    QCOMPARE(BuildSetList(patient, set), result);
    QCOMPARE(BuildWhereClause(patient, where), result);
    if (result) {
        QCOMPARE(set.size(), length);
        QCOMPARE(where.size(), length);
    }
}

void TestMorvelTexts::doubledQuotesCountTowardsTheLimit()
{
    // " DOCTORNAME=" and the quoted value with every quote doubled.
    Ctable_doctor doctor;
    QString set;
    // 504 quotes become 1008; with 12 characters before the literal and its 2 enclosing quotes
    // that makes 1022. One more quote adds two, giving 1024, so a value of just 505 characters is
    // refused.
    doctor.DoctorName = QString(504, u'\'');
    QCOMPARE(BuildSetList(doctor, set), 1);
    QCOMPARE(set.size(), 12 + 2 + 2 * 504);
    doctor.DoctorName = QString(505, u'\'');
    QCOMPARE(BuildSetList(doctor, set), 0);
}

// The caller's condition is copied unchanged or refused as a whole, never cut. A null pointer
// succeeds and must leave copy empty, although an earlier call filled it.
void TestMorvelTexts::callerWhereLimit()
{
    QString copy;
    const QString fits(1023, u'x');
    QCOMPARE(CopyWhereText(reinterpret_cast<const char16_t *>(fits.utf16()), copy), 1);
    QCOMPARE(copy, fits);
    const QString tooLong(1024, u'x');
    QCOMPARE(CopyWhereText(reinterpret_cast<const char16_t *>(tooLong.utf16()), copy), 0);
    QCOMPARE(CopyWhereText(nullptr, copy), 1);
    QVERIFY(copy.isEmpty());
}

// Here the limit covers the complete query. With column ID and table_career the part up to and
// including WHERE and its blank takes 41 characters, so a condition of 982 fits and one of 983 is
// refused, though CopyWhereText would accept it.
void TestMorvelTexts::maxQuery_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("query");
    // The condition keeps its own leading blank, hence two blanks after WHERE.
    QTest::newRow("with where") << u"table_doctor"_s << u"ID"_s << u" DoctorName='x'"_s << 1
                                << u"SELECT MAX(ID) FROM table_doctor   WHERE  DoctorName='x'"_s;
    QTest::newRow("without where") << u"table_career"_s << u"ID"_s << QString() << 1
                                   << u"SELECT MAX(ID) FROM table_career "_s;
    QTest::newRow("empty column") << u"table_career"_s << QString() << QString() << 0 << QString();
    QTest::newRow("1023") << u"table_career"_s << u"ID"_s << QString(1023 - 41, u'w') << 1
                          << u"SELECT MAX(ID) FROM table_career   WHERE "_s + QString(1023 - 41, u'w');
    QTest::newRow("1024") << u"table_career"_s << u"ID"_s << QString(1024 - 41, u'w') << 0 << QString();
}

void TestMorvelTexts::maxQuery()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, where);
    QFETCH(int, result);
    QFETCH(QString, query);
    QString built;
    QCOMPARE(BuildMaxQuery(table, column, where, built), result);
    QCOMPARE(built, query);
}

// The names keep the members' case, unlike the upper-case terms, and include ID, which a SET list
// leaves out. The order is alphabetical regardless of case, so sex comes last.
void TestMorvelTexts::columnLists()
{
    QCOMPARE(JoinColumnList<Ctable_career>(), u"CareerName, ID"_s);
    QCOMPARE(JoinColumnList<Ctable_department>(), u"DeptName, ID"_s);
    QCOMPARE(JoinColumnList<Ctable_doctor>(), u"DoctorName, ID"_s);
    QCOMPARE(JoinColumnList<Ctable_patient>(),
             u"BirthDay, Career, ContactInfo, ID, PatientName, PatientNumber, RegDate, Remark, sex"_s);
    QCOMPARE(JoinColumnList<Ctable_medicalrecord>(),
             u"AssessmentResult, AssessmentTarget, AssessmentTime, Department, Diagnosis, Doctor, "
             "DoctorAdvice, ID, Log, PatientNumber, RecordName, Remark, Room"_s);
}

void TestMorvelTexts::dateTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ordinary") << u"2024-02-29 13:45:59"_s << true;
    QTest::newRow("first representable") << u"1601-01-01 00:00:00"_s << true;
    QTest::newRow("last representable") << u"9999-12-31 23:59:59"_s << true;
    // One second too early: the count is unsigned and starts at 1601, so this date has no number.
    QTest::newRow("before 1601") << u"1600-12-31 23:59:59"_s << false;
    QTest::newRow("no such day") << u"2023-02-29 00:00:00"_s << false;
    QTest::newRow("date alone") << u"2024-01-01"_s << false;
    QTest::newRow("T separator") << u"2024-01-01T00:00:00"_s << false;
    QTest::newRow("hour 24") << u"2024-01-01 24:00:00"_s << false;
    // Digits by Unicode's rules, but the form accepts ASCII ones alone.
    QTest::newRow("full-width digits") << u"２０２４-01-01 00:00:00"_s << false;
}

void TestMorvelTexts::dateTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    FILETIME date{};
    QCOMPARE(ParseDateText(text, date), valid);
    // The column's UTF-8 bytes read the same.
    FILETIME fromBytes{};
    QCOMPARE(ParseDateText(QByteArrayView(text.toUtf8()), fromBytes), valid);
    // Runs for refused texts too. Both dates start from zero, so the two overloads must also agree
    // on what they leave behind after a failure.
    QCOMPARE(fromBytes.Count(), date.Count());
    if (valid) {
        QString written;
        QVERIFY(FormatDateText(date, written));
        QCOMPARE(written, text);
    }
}

QTEST_GUILESS_MAIN(TestMorvelTexts)
#include "tst_morvel_texts.moc"
