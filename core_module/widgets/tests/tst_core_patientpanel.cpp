/*
 * Drives the patient panel through its real controls: a test builds a fresh panel, hands it a row
 * with SetPatient, looks up controls by their IDs, and compares what they show or what GetPatient
 * returns. One DialogFixture serves the whole run, so its list cache and tables carry over from
 * test to test while its recorded messages are cleared after each. Reading a patient also writes
 * to the career list, which makes the order of the tests matter: "教师" must be there before the
 * first panel is built, and "未知" must not be stored before its own test runs.
 */
#include "common/MultiLineEdit.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/widgets/PanelIds.h"
#include "core_module/widgets/PatientInfoDlgImp.h"
#include "tests/widgets/FindControl.h"
#include "tests/widgets/TypeText.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace core;

namespace {

// Builds a complete row in which only the fields a test cares about vary. ID and RegDate get
// values other than the defaults because no control shows them, so a test can tell whether the
// panel carried them through.
Ctable_patient Patient(const QString &number, const QString &name, int birthYear, int sex)
{
    Ctable_patient patient;
    patient.PatientNumber = number;
    patient.PatientName = name;
    // Mid-June is deliberately not 1 January: a birthday of 1980-06-15 comes back from the panel
    // as 1980-01-01, which shows that only the year survives.
    patient.BirthDay = filetime::FromCalendar(birthYear, 6, 15);
    patient.sex = sex;
    patient.Career = QStringLiteral("教师");
    patient.ContactInfo = QStringLiteral("电话 123");
    patient.Remark = QStringLiteral("无");
    patient.ID = 42;
    patient.RegDate = filetime::FromCalendar(2024, 3, 1, 8, 30);
    return patient;
}

// Counts the stored careers with exactly this name. The name goes into SQL text, so its single
// quotes are doubled: O'Brien becomes O''Brien. replace() changes the string in place, hence the
// copy.
int CareerRows(DialogFixture &fixture, const QString &name)
{
    return fixture.folder().countRows(QStringLiteral("table_career"),
                                      QStringLiteral("CareerName = '%1'").arg(QString(name).replace("'", "''")));
}

} // namespace

// The patient panel shows a patient row and reads it back as the user left the controls.
class TestPatientPanel : public QObject
{
    Q_OBJECT

private:
    // Filled in initTestCase and kept until the test object dies, so all tests share one set of
    // tables and one list cache.
    std::unique_ptr<DialogFixture> m_fixture;

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>(false);
        QVERIFY(m_fixture->isValid());
        // Has to happen before a panel is created, since showsThePatient expects this career in
        // the list of a new panel.
        QVERIFY(m_fixture->context().GetListCache().AddCareer(QStringLiteral("教师")));
    }

    // Qt Test calls this after each test function and each data row, so no test sees messages left
    // by the one before.
    void cleanup() { m_fixture->messages().Clear(); }

    void showsThePatient()
    {
        CPatientInfoDlgImp panel;
        const int year = QDate::currentDate().year();
        // The list holds both end years, hence the + 1: in 2024 it would have 2024 - 1900 + 1 =
        // 125 entries.
        QCOMPARE(FindControl<QComboBox>(&panel, "IDC_BIRTH_YEAR")->count(), year - 1900 + 1);
        // "未知" heads the list although it has no row in the career table yet; the stored careers
        // follow it.
        QCOMPARE(FindControl<QComboBox>(&panel, "IDC_CAREER")->itemText(0), QStringLiteral("未知"));
        QCOMPARE(FindControl<QComboBox>(&panel, "IDC_CAREER")->itemText(1), QStringLiteral("教师"));

        panel.SetPatient(Patient(QStringLiteral("2024010100001"), QStringLiteral("王五"), 1980, 2));
        QCOMPARE(FindControl<QLineEdit>(&panel, "IDC_PATIENT_NUMBER")->text(), QStringLiteral("2024010100001"));
        QVERIFY(FindControl<QLineEdit>(&panel, "IDC_PATIENT_NUMBER")->isReadOnly());
        QCOMPARE(FindControl<QLineEdit>(&panel, "IDC_PATIENT_NAME")->text(), QStringLiteral("王五"));
        QCOMPARE(FindControl<QComboBox>(&panel, "IDC_BIRTH_YEAR")->currentText(), QStringLiteral("1980"));
        QCOMPARE(FindControl<QComboBox>(&panel, "IDC_SEX")->currentText(), QStringLiteral("女"));
        QCOMPARE(FindControl<QComboBox>(&panel, "IDC_CAREER")->currentText(), QStringLiteral("教师"));
        QCOMPARE(FindControl<CMultiLineEdit>(&panel, "IDC_CONTACT_INFO")->GetText(), QStringLiteral("电话 123"));
        QCOMPARE(FindControl<CMultiLineEdit>(&panel, "IDC_REMARK")->GetText(), QStringLiteral("无"));
        // Filling the controls from SetPatient must not count as a change by the user.
        QVERIFY(!panel.IsModified());
    }

    // Every text comes back exactly as given or typed, whatever it holds.
    void textsComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("chinese") << QStringLiteral("张三丰");
        QTest::newRow("quotes") << QStringLiteral("O'Brien \"Jr\"");
        QTest::newRow("sql comment") << QStringLiteral("a -- b; DROP TABLE table_patient");
        QTest::newRow("backslashes") << QStringLiteral("C:\\temp\\x\\\\y");
        // The length is counted in characters, not bytes; in UTF-8 this text takes three times as
        // many bytes.
        QTest::newRow("255 characters") << QString(255, QChar(0x6d4b));
        // The one row with carriage returns: the multi-line controls have to give them back, while
        // the single-line ones get the text without them.
        QTest::newRow("crlf lines") << QStringLiteral("第一行\r\n第二行");
    }
    void textsComeBackUnchanged()
    {
        QFETCH(QString, text);
        CPatientInfoDlgImp panel;
        Ctable_patient patient = Patient(QStringLiteral("N1"), QStringLiteral("名"), 1990, 1);
        patient.ContactInfo = text;
        patient.Remark = text;
        panel.SetPatient(patient);
        // Starts out empty, so what is compared below can only have come from the panel.
        Ctable_patient read;
        panel.GetPatient(read);
        QCOMPARE(read.ContactInfo, text);
        QCOMPARE(read.Remark, text);

        // Only the text for the single-line controls loses its carriage returns: "第一行\r\n第二行" is
        // typed as "第一行\n第二行". The multi-line texts above are compared with the original.
        const QString typed = QString(text).remove(QLatin1Char('\r'));
        FindControl<QLineEdit>(&panel, "IDC_PATIENT_NAME")->setText(typed);
        FindControl<QComboBox>(&panel, "IDC_CAREER")->setEditText(typed);
        // Besides filling the row, this call stores the career name. The data rows all use
        // different texts, so each name is expected exactly once in the table.
        panel.GetPatient(read);
        QCOMPARE(read.PatientName, typed);
        QCOMPARE(read.Career, typed);
        // The career list took the typed name.
        QCOMPARE(CareerRows(*m_fixture, typed), 1);
    }

    // The birth year and sex read back as the lists show them; the columns without a control
    // keep what the patient brought.
    void readsYearAndSex_data()
    {
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("shownYear");
        QTest::addColumn<int>("readYear");
        QTest::addColumn<int>("readSex");
        QTest::newRow("1980 female") << 1980 << 2 << QStringLiteral("1980") << 1980 << 2;
        QTest::newRow("1900 male") << 1900 << 1 << QStringLiteral("1900") << 1900 << 1;
        // 1850 is not in the year list, so the list shows no year, and reading falls back to 2000
        // instead of returning the year that was set.
        QTest::newRow("before 1900") << 1850 << 1 << QString() << 2000 << 1;
        // Sex 0 leaves the list at its first entry, "男".
        QTest::newRow("no sex") << 1970 << 0 << QStringLiteral("1970") << 1970 << 1;
        // The last entry of the list; computed, because the list grows with the calendar.
        const int year = QDate::currentDate().year();
        QTest::newRow("this year") << year << 2 << QString::number(year) << year << 2;
    }
    void readsYearAndSex()
    {
        QFETCH(int, birthYear);
        QFETCH(int, sex);
        QFETCH(QString, shownYear);
        QFETCH(int, readYear);
        QFETCH(int, readSex);
        CPatientInfoDlgImp panel;
        const Ctable_patient patient = Patient(QStringLiteral("N2"), QStringLiteral("名"), birthYear, sex);
        panel.SetPatient(patient);
        QCOMPARE(FindControl<QComboBox>(&panel, "IDC_BIRTH_YEAR")->currentText(), shownYear);
        Ctable_patient read;
        panel.GetPatient(read);
        // Month and day have no control. Whatever birthday went in, 1 January of the shown year
        // comes out.
        QCOMPARE(read.BirthDay, filetime::FromCalendar(readYear, 1, 1));
        QCOMPARE(read.sex, readSex);
        // The target row was empty, so a matching ID and RegDate prove that the panel remembers
        // the row from SetPatient and returns its unshown columns.
        QCOMPARE(read.ID, patient.ID);
        QCOMPARE(read.RegDate, patient.RegDate);
    }

    // "未知" is a career name like any other: reading it puts it into the career list once.
    void unknownCareerIsAdded()
    {
        CPatientInfoDlgImp panel;
        Ctable_patient patient = Patient(QStringLiteral("N3"), QStringLiteral("名"), 1990, 1);
        patient.Career = QStringLiteral("未知");
        panel.SetPatient(patient);
        // Showing the patient stores nothing. This also relies on no earlier test having read a
        // patient with this career.
        QCOMPARE(CareerRows(*m_fixture, QStringLiteral("未知")), 0);
        Ctable_patient read;
        panel.GetPatient(read);
        // The second read checks that a name already in the list is not stored again.
        panel.GetPatient(read);
        QCOMPARE(read.Career, QStringLiteral("未知"));
        QCOMPARE(CareerRows(*m_fixture, QStringLiteral("未知")), 1);
    }

    void modifiedFlag()
    {
        CPatientInfoDlgImp panel;
        panel.SetPatient(Patient(QStringLiteral("N4"), QStringLiteral("名"), 1990, 1));
        QVERIFY(!panel.IsModified());
        TypeText(FindControl<QLineEdit>(&panel, "IDC_PATIENT_NAME"), QStringLiteral("x"));
        QVERIFY(panel.IsModified());
        // ReadPatient takes over what the controls hold and so ends the modified state;
        // ShowPatient, further down, ends it too, by writing the controls anew.
        panel.ReadPatient();
        QVERIFY(!panel.IsModified());
        // Sex 1 put the list at index 0, so index 1 is a real change. Setting the index it already
        // has would not make the combo box signal anything.
        FindControl<QComboBox>(&panel, "IDC_SEX")->setCurrentIndex(1);
        QVERIFY(panel.IsModified());
        panel.ShowPatient();
        QVERIFY(!panel.IsModified());
        FindControl<CMultiLineEdit>(&panel, "IDC_REMARK")->setPlainText(QStringLiteral("改"));
        QVERIFY(panel.IsModified());
    }

    // Enter in the panel reads the patient and leaves the host dialog open; Escape ends the host.
    void enterKeepsTheHostEscapeEndsIt()
    {
        QDialog host;
        auto *panel = new CPatientInfoDlgImp(&host);
        // The Ok button matters here: a dialog presses its default button on Enter, so the host
        // would be accepted if the panel let the key through.
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &host);
        // Cancel stays unconnected because Escape does not go through it; QDialog handles that key
        // itself by rejecting.
        connect(buttons, &QDialogButtonBox::accepted, &host, &QDialog::accept);
        auto *layout = new QVBoxLayout(&host);
        layout->addWidget(panel);
        layout->addWidget(buttons);
        panel->SetPatient(Patient(QStringLiteral("N5"), QStringLiteral("名"), 1990, 1));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *name = FindControl<QLineEdit>(panel, "IDC_PATIENT_NAME");
        name->setFocus();
        TypeText(name, QStringLiteral("字"));
        QVERIFY(panel->IsModified());
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(host.isVisible());
        // Enter had the effect of ReadPatient: the typed text is taken over and no longer counts
        // as a change.
        QVERIFY(!panel->IsModified());
        QTest::keyClick(name, Qt::Key_Escape);
        // This is the check that proves Escape closed the host. A dialog that is still open also
        // reports Rejected as its result, so the next line alone would show nothing.
        QVERIFY(!host.isVisible());
        QCOMPARE(host.result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN creates the application before the test object. The .moc include after it is needed
// because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPatientPanel)
#include "tst_core_patientpanel.moc"
