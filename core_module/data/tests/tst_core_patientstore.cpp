// The compact store of the cached patients: records in and out, a patient's texts replaced,
// keywords found in one scan of a column, and years of birth without dates made.

#include "core_module/data/PatientStore.h"

#include <QTest>

using namespace core;

namespace {

// Fills every field, so that a value put back into the wrong field shows up when records are
// compared.
Ctable_patient PatientOf(const QString &number, const QString &name, FILETIME birthDay = DateNotSetMarker)
{
    Ctable_patient patient;
    patient.BirthDay = birthDay;
    patient.Career = QStringLiteral("教师");
    patient.ContactInfo = QStringLiteral("138 0000");
    // The ID follows the length of the number, P1 giving 2 and P22 giving 3, so records with
    // numbers of different lengths differ here too.
    patient.ID = number.size();
    patient.PatientName = name;
    patient.PatientNumber = number;
    // Has milliseconds, so that a store keeping whole seconds only would fail the comparison.
    patient.RegDate = filetime::FromCalendar(2024, 1, 1, 8, 30, 5, 120);
    patient.Remark = QString();
    patient.sex = 2;
    return patient;
}

// Compares field by field, so a failure names the field. A failed QCOMPARE leaves this function
// only: the test is marked as failed, but its caller goes on.
void CompareRecords(const Ctable_patient &actual, const Ctable_patient &expected)
{
    QCOMPARE(actual.BirthDay, expected.BirthDay);
    QCOMPARE(actual.Career, expected.Career);
    QCOMPARE(actual.ContactInfo, expected.ContactInfo);
    QCOMPARE(actual.ID, expected.ID);
    QCOMPARE(actual.PatientName, expected.PatientName);
    QCOMPARE(actual.PatientNumber, expected.PatientNumber);
    QCOMPARE(actual.RegDate, expected.RegDate);
    QCOMPARE(actual.Remark, expected.Remark);
    QCOMPARE(actual.sex, expected.sex);
}

// Gives the rows in the order the scan reports them, so the expected lists also fix that order.
// The keyword is handed over as UTF-8 bytes.
QList<qsizetype> Containing(const CPatientStore &store, CPatientStore::TextColumn column, const QString &keyword)
{
    QList<qsizetype> rows;
    store.Texts(column).ForEachContaining(keyword.toUtf8(), [&](qsizetype row) { rows.append(row); });
    return rows;
}

} // namespace

class TestPatientStore : public QObject
{
    Q_OBJECT

private slots:
    void recordsComeBackAsGiven()
    {
        CPatientStore store;
        const Ctable_patient first = PatientOf(QStringLiteral("P1"), QStringLiteral("张三"));
        // The name begins with U+0000 and holds a line break: neither may end or split a stored
        // text.
        const Ctable_patient second = PatientOf(QStringLiteral("P22"), QString(QChar(0)) + QStringLiteral("李\n四"));
        store.Append(first);
        store.Append(second);
        QCOMPARE(store.GetCount(), qsizetype(2));
        CompareRecords(store.Patient(0), first);
        CompareRecords(store.Patient(1), second);
        QCOMPARE(store.Find(QStringLiteral("P22")), qsizetype(1));
        // Only a whole number matches: P2 is the beginning of P22 and is still not found.
        QCOMPARE(store.Find(QStringLiteral("P2")), qsizetype(-1));
    }

    // A patient's texts get longer and shorter; the patients after it keep theirs.
    void replacedPatientLeavesTheOthers()
    {
        CPatientStore store;
        for (int i = 0; i < 5; ++i)
            store.Append(PatientOf(QStringLiteral("P%1").arg(i), QStringLiteral("患者%1").arg(i)));
        // In UTF-8 the name grows from 7 bytes to 21, so the texts behind it can no longer stay at
        // the same offsets. It still contains 患者, which the search below relies on.
        Ctable_patient longer = PatientOf(QStringLiteral("P1"), QStringLiteral("改了名字的患者"));
        longer.sex = 1;
        store.Replace(1, longer);
        CompareRecords(store.Patient(1), longer);
        // The other direction: the name shrinks to nothing, and row 3 drops out of the search.
        const Ctable_patient shorter = PatientOf(QStringLiteral("P3"), QString());
        store.Replace(3, shorter);
        CompareRecords(store.Patient(3), shorter);
        // These rows lie before, between and behind the replaced ones, so a wrong shift on either
        // side is noticed.
        for (const int i : {0, 2, 4})
            CompareRecords(store.Patient(i), PatientOf(QStringLiteral("P%1").arg(i), QStringLiteral("患者%1").arg(i)));
        QCOMPARE(Containing(store, CPatientStore::PatientName, QStringLiteral("患者")), (QList<qsizetype>{0, 1, 2, 4}));
    }

    // One scan finds each patient once, never a match across two patients' texts.
    void keywordsAreFoundWithinOneText_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QList<qsizetype>>("rows");
        QTest::newRow("in several") << QStringLiteral("a") << QList<qsizetype>{0, 1, 3};
        // In aaa the keyword fits at the first and at the second character, yet row 3 is reported
        // once.
        QTest::newRow("twice in one") << QStringLiteral("aa") << QList<qsizetype>{3};
        QTest::newRow("end and next start") << QStringLiteral("bc") << QList<qsizetype>{};
        QTest::newRow("whole text") << QStringLiteral("aaa") << QList<qsizetype>{3};
        QTest::newRow("last text") << QStringLiteral("李") << QList<qsizetype>{4};
        // No name here contains U+0000, so a hit would come from how the store lays out its texts.
        QTest::newRow("zero character") << QString(QChar(0)) << QList<qsizetype>{};
        QTest::newRow("nowhere") << QStringLiteral("z") << QList<qsizetype>{};
    }
    void keywordsAreFoundWithinOneText()
    {
        QFETCH(QString, keyword);
        QFETCH(QList<qsizetype>, rows);
        CPatientStore store;
        // The empty name keeps a row of its own: aaa is row 3, not 2. The last name mixes one-byte
        // and three-byte characters.
        for (const char *name : {"ab", "xa", "", "aaa", "c李"})
            store.Append(PatientOf(QStringLiteral("P"), QString::fromUtf8(name)));
        QCOMPARE(Containing(store, CPatientStore::PatientName, keyword), rows);
    }

    // Years as dates give them, from the first day a record date can hold to far ahead, at the
    // turns of years and on leap days.
    void yearsOfBirthAsDatesGiveThem()
    {
        // A FILETIME of zero is the start of 1601. 1900 is no leap year, being divisible by 100
        // but not by 400, while 2000 is one; a year counted with the wrong rule slips near such
        // days.
        const FILETIME dates[] = {
            FILETIME{0, 0},
            filetime::FromCalendar(1601, 12, 31, 23, 59, 59, 999),
            DateNullMarker,
            DateNotSetMarker,
            filetime::FromCalendar(1900, 3, 1),
            filetime::FromCalendar(1969, 12, 31, 23, 59, 59),
            filetime::FromCalendar(1970, 1, 1),
            filetime::FromCalendar(2000, 2, 29, 12),
            filetime::FromCalendar(2024, 12, 31, 23, 59, 59, 999),
            filetime::FromCalendar(2025, 1, 1),
            filetime::FromCalendar(9999, 12, 31, 23, 59, 59),
            filetime::FromCalendar(30827, 12, 31),
        };
        CPatientStore store;
        for (const FILETIME &date : dates)
            store.Append(PatientOf(QStringLiteral("P"), QString(), date));
        // Rows are appended in the order of the array, so one index serves both. The expected year
        // comes from the date conversion, which also settles what the two marker values give.
        for (qsizetype i = 0; i < store.GetCount(); ++i)
            QCOMPARE(store.BirthYear(i), DateTimeFromFileTime(dates[i]).date().year());
    }
};

// Supplies main() with an application object that needs no display.
QTEST_GUILESS_MAIN(TestPatientStore)

#include "tst_core_patientstore.moc"
