/*
 * Drives the new-assessment wizard through its own buttons and controls and checks the outcome in
 * the database, the list cache, the settings counter and the recorded message boxes. One fixture
 * serves the whole run, so patients, records, the current patient and the counter carry over from
 * one test to the next. The helpers at the top act as the user does, and those of the class bring
 * a wizard to a given page. To reach a failure in the middle of a Finish, tests add triggers,
 * rename tables or lock the database from a second connection, and undo that before trying again.
 */
#include "common/MultiLineEdit.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/PatientNumber.h"
#include "core_module/data/Settings.h"
#include "core_module/data/tests/CoreFixture.h"
#include "core_module/data/tests/SampleScales.h"
#include "core_module/reactions/DataReactions.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/testsupport/TreeItems.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "core_module/widgets/PatientListModel.h"
#include "core_module/widgets/SelectPatientDlgImp.h"
#include "core_module/wizard/NewAssessmentWizzardSheet.h"
#include "core_module/wizard/WizzardPageFinishNewAssessment.h"
#include "db_adapter/tests/TestDatabase.h"
#include "tests/widgets/FindControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace core;

namespace {

using Sheet = CNewAssessmentWizzardSheet;

// Gives the date in the form that stands in brackets in the expected record names, as in
// 评测2[2025-03-01].
QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Looks below one page rather than the whole wizard, so the caller names the page by its Sheet id.
// QWizard::page also answers for a page that is not the current one.
template <typename Control>
Control *OnPage(Sheet &wizard, int page, const char *id)
{
    return FindControl<Control>(wizard.page(page), id);
}

// The click runs the current page's validatePage, as it does for the user. A refused Next leaves
// currentId unchanged, which is why callers compare currentId after it instead of expecting a
// return value.
void Next(Sheet &wizard)
{
    wizard.button(QWizard::NextButton)->click();
}

// Unlike Next, Back runs no validatePage, so a page that would refuse its input can still be left
// this way.
void Back(Sheet &wizard)
{
    wizard.button(QWizard::BackButton)->click();
}

// A Finish that goes through closes the wizard with result() Accepted. One that fails leaves it
// open, and the tests then look at currentId and the recorded messages.
void Finish(Sheet &wizard)
{
    wizard.button(QWizard::FinishButton)->click();
}

// Ticks a scale by a click on its check box, as the user does.
void TickScale(Sheet &wizard, const QString &id)
{
    auto *tree = OnPage<CCheckTreeCtrl>(wizard, Sheet::ScalesPage, "IDC_WIZZARD_SCALE_TREE");
    QTreeWidgetItem *item = TreeItemOf(tree, id);
    // An unknown id only warns and returns without a click. The failure then shows in the caller:
    // with nothing ticked, Next stays on the scales page and the following check of currentId
    // fails.
    if (!item) {
        qWarning("no scale %s", qPrintable(id));
        return;
    }
    // The click goes to a point in the viewport, so the row has to be scrolled into view before
    // its rectangle is taken.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->StateIconRect(item).center());
}

// Reads the state from the tree item itself and not from the wizard's record, so it tells what the
// page still shows after Back and Next.
bool IsTicked(Sheet &wizard, const QString &id)
{
    auto *tree = OnPage<CCheckTreeCtrl>(wizard, Sheet::ScalesPage, "IDC_WIZZARD_SCALE_TREE");
    return GetItemCheckState(TreeItemOf(tree, id)) == kChecked;
}

// The record page's controls.
QComboBox *RecordName(Sheet &wizard)
{
    // The box is editable: its current text is the proposed or typed name of the new record, while
    // its items are the names of the records the patient already has.
    return OnPage<QComboBox>(wizard, Sheet::RecordPage, "IDC_RECORD_NAME");
}

} // namespace

// The new-assessment wizard on its three roads, with what it refuses, what it keeps while the
// clinician goes back and forth, and a Finish that fails and is tried again.
class TestWizard : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase and shared by the tests. Nothing empties the database in between,
    // so tests use patient numbers of their own or compare counts with a baseline taken at their
    // start.
    std::unique_ptr<DialogFixture> m_fixture;

    // Shows a wizard and waits until its window is on screen, because the tests click at positions
    // and check the focus. Gives null when the window does not appear in time, so callers verify
    // the result first. The unique_ptr destroys the wizard also when a failed check leaves the
    // test early.
    std::unique_ptr<Sheet> Open()
    {
        auto wizard = std::make_unique<Sheet>(QStringLiteral("新建评测向导"));
        wizard->show();
        if (!QTest::qWaitForWindowExposed(wizard.get()))
            return nullptr;
        return wizard;
    }

    // Counts rows in the database itself, not in the context's lists, so it shows what was really
    // written or left out.
    int Count(const QString &table, const QString &where) { return m_fixture->folder().countRows(table, where); }

    // Reads the stored counter for patient numbers, with 0 standing for a value not yet there.
    // Tests take it before the wizard opens and expect it one higher after a successful Finish,
    // and unchanged after a Finish whose writes were undone.
    quint32 Counter() { return m_fixture->context().GetConfig().GetUInt(kSystemSection, kPatientNumberKey, 0); }

    // Counts the list cache's entries with this number instead of stopping at the first. One is
    // right after a Finish, 0 after a failed one, and 2 would show that a retried Finish had
    // entered the patient twice.
    int CachedPatients(const QString &number)
    {
        int count = 0;
        const CPatientStore &patients = m_fixture->context().GetListCache().GetPatients();
        for (qsizetype i = 0; i < patients.GetCount(); ++i)
            count += patients.Text(CPatientStore::PatientNumber, i) == number;
        return count;
    }

    // The patient's record of that name as stored: every column of its row, written as SQL
    // literals (the long-binary ones in hex), one text per row.
    QStringList StoredRecord(const QString &number, const QString &name)
    {
        // Each column goes through quote(), which turns a NULL into the text NULL. Joined bare
        // with ||, a single NULL column would make the whole row's text NULL, and changes in the
        // other columns would go unseen.
        QStringList columns;
        for (const char *column : {"ID", "AnswerSheet", "AssessmentResult", "Brevlons", "AssessmentTarget",
                                   "AssessmentTime", "Department", "Diagnosis", "DiagnosisInfo", "Doctor",
                                   "DoctorAdvice", "Log", "PatientNumber", "RecordName", "Remark", "Room"})
            columns.append(QStringLiteral("quote(%1)").arg(QLatin1String(column)));
        return testdb::Column(m_fixture->folder().databasePath(),
                              QStringLiteral("SELECT %1 FROM table_medicalrecord WHERE PatientNumber='%2' AND "
                                             "RecordName='%3'")
                                  .arg(columns.join(QStringLiteral("||','||")), number, name));
    }

    // From the first page to the finish page for the current patient, with one scale ticked.
    void ToFinishPageWithCurrentPatient(Sheet &wizard, const QString &scale)
    {
        // This button is enabled only while the context has a current patient, so the caller makes
        // one current before opening the wizard.
        OnPage<QRadioButton>(wizard, Sheet::PatientTypePage, "IDC_CURRENT_PATIENT")->click();
        Next(wizard);
        // A failed check returns from this helper alone, not from the test that called it. The
        // test is marked as failed but runs on, so its later messages may only be consequences of
        // this one.
        QCOMPARE(wizard.currentId(), int(Sheet::RecordPage));
        Next(wizard);
        TickScale(wizard, scale);
        Next(wizard);
        QCOMPARE(wizard.currentId(), int(Sheet::FinishPage));
    }

    // A patient with the given records, through the data layer; it becomes current.
    void AddPatientWithRecords(const QString &number, const QString &name, const QStringList &records)
    {
        Ctable_patient row;
        row.PatientNumber = number;
        row.PatientName = name;
        row.sex = 2;
        row.BirthDay = filetime::FromCalendar(1970, 1, 1);
        QVERIFY(m_fixture->context().AddPatient(row));
        // The patient must be current before the loop below, which reaches it through
        // GetCurrentPatient. An empty list of records is allowed and leaves a patient without any,
        // as unreadablePatientWritesNoRecord needs.
        QVERIFY(m_fixture->context().SetCurrentPatient(number));
        for (const QString &record : records)
            QVERIFY(m_fixture->context().GetCurrentPatient()->SetCurrentRecord(record, true, true));
    }

    // From the first page to the record page for a new patient named name.
    void ToRecordPageWithNewPatient(Sheet &wizard, const QString &name)
    {
        // Expects the wizard on its first page. Only the name is replaced on the patient page; the
        // number and the other proposed values stay as the wizard set them.
        OnPage<QRadioButton>(wizard, Sheet::PatientTypePage, "IDC_NEW_PATIENT")->click();
        Next(wizard);
        QCOMPARE(wizard.currentId(), int(Sheet::NewPatientPage));
        OnPage<QLineEdit>(wizard, Sheet::NewPatientPage, "IDC_PATIENT_NAME")->setText(name);
        Next(wizard);
        QCOMPARE(wizard.currentId(), int(Sheet::RecordPage));
    }

    // On to the finish page for a new patient named name, with one scale ticked.
    void ToFinishPageWithNewPatient(Sheet &wizard, const QString &name, const QString &scale)
    {
        ToRecordPageWithNewPatient(wizard, name);
        // Leaves the record page with its proposed name, so tests that need the name read it from
        // GetRecord or build it with Today().
        Next(wizard);
        TickScale(wizard, scale);
        Next(wizard);
        QCOMPARE(wizard.currentId(), int(Sheet::FinishPage));
    }

private slots:
    // Runs once before the tests. The doctor and the department added here are the entries that
    // newPatient types and that newPatient and busyRecordPageSaysItsListsAreUnread look for in the
    // doctor list.
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("澄衡"));
        m_fixture = std::make_unique<DialogFixture>();
        QVERIFY(m_fixture->isValid());
        QVERIFY(m_fixture->context().GetListCache().AddDoctor(QStringLiteral("李医生")));
        QVERIFY(m_fixture->context().GetListCache().AddDepartment(QStringLiteral("心理科")));
    }

    // Runs after each test function and after each data row, also a failed one. Without the
    // clearing, a message left by one test would count in the next one's checks of Texts() and
    // requests.
    void cleanup()
    {
        m_fixture->messages().Clear();
        CancelModalAnswers();
    }

    // Road three, a new patient: the proposed number and defaults, the first record's name, the
    // summary; Finish writes patient and record and makes both current.
    void newPatient()
    {
        // Holds only while no test has made a patient current. Qt Test runs the slots in the order
        // they are declared, so this test has to stay the first one.
        QVERIFY(!m_fixture->context().GetCurrentPatient());
        const quint32 counter = Counter();
        const QString proposed = m_fixture->context().NewPatientNumber();
        // The number is built from today's date and the counter, and a counter of 0 counts as 1:
        // both 0 and 1 give number 1, while 7 gives 7. Asking for the number does not move the
        // counter, so the wizard opened below must propose the same one.
        QCOMPARE(proposed, FormatPatientNumber(QDate::currentDate(), counter == 0 ? 1 : counter));

        auto wizard = Open();
        QVERIFY(wizard);
        QCOMPARE(wizard->windowTitle(), QStringLiteral("新建评测向导"));
        QCOMPARE(wizard->currentId(), int(Sheet::PatientTypePage));
        // Without a current patient the first road is closed and the new patient is preselected,
        // so Next can be pressed at once.
        QVERIFY(!OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_CURRENT_PATIENT")->isEnabled());
        QVERIFY(OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_NEW_PATIENT")->isChecked());

        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::NewPatientPage));
        QCOMPARE(OnPage<QLineEdit>(*wizard, Sheet::NewPatientPage, "IDC_PATIENT_NUMBER")->text(), proposed);
        QCOMPARE(OnPage<QLineEdit>(*wizard, Sheet::NewPatientPage, "IDC_PATIENT_NAME")->text(),
                 QStringLiteral("未命名"));
        QCOMPARE(OnPage<QComboBox>(*wizard, Sheet::NewPatientPage, "IDC_BIRTH_YEAR")->currentText(),
                 QStringLiteral("2000"));
        QCOMPARE(OnPage<QComboBox>(*wizard, Sheet::NewPatientPage, "IDC_SEX")->currentText(), QStringLiteral("男"));
        QCOMPARE(OnPage<QComboBox>(*wizard, Sheet::NewPatientPage, "IDC_CAREER")->currentText(),
                 QStringLiteral("未知"));
        OnPage<QLineEdit>(*wizard, Sheet::NewPatientPage, "IDC_PATIENT_NAME")->setText(QStringLiteral("新病人"));
        // Index 1 is 女. The summary below prints that text, while the patient row holds it as
        // sex=2.
        OnPage<QComboBox>(*wizard, Sheet::NewPatientPage, "IDC_SEX")->setCurrentIndex(1);

        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::RecordPage));
        const QString recordName = QStringLiteral("初次评测[%1]").arg(Today());
        QCOMPARE(RecordName(*wizard)->currentText(), recordName);
        QCOMPARE(OnPage<QLabel>(*wizard, Sheet::RecordPage, "IDC_RECORD_COUNT")->text(), QStringLiteral("找到0个记录"));
        auto *doctor = OnPage<QComboBox>(*wizard, Sheet::RecordPage, "IDC_DOCTOR");
        // Position 0 shows that the list offers the doctor added in initTestCase as its first
        // entry.
        QCOMPARE(doctor->findText(QStringLiteral("李医生")), 0);
        doctor->setEditText(QStringLiteral("李医生"));
        OnPage<QComboBox>(*wizard, Sheet::RecordPage, "IDC_DEPARTMENT")->setEditText(QStringLiteral("心理科"));
        OnPage<CMultiLineEdit>(*wizard, Sheet::RecordPage, "IDC_DIAGNOSIS")->setPlainText(QStringLiteral("轻度抑郁"));

        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::ScalesPage));
        // PHQ-9 is ticked before GAD-7, yet the expected summary lists GAD-7 first: the order of
        // the clicks does not decide the order of the scales.
        TickScale(*wizard, kPhq9);
        TickScale(*wizard, kGad7);

        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::FinishPage));
        // The whole text is compared, blank lines and \r\n included, so any change to the
        // summary's layout has to be made here too. The age is a plain difference of years from
        // the proposed birth year 2000: in 2025 the text says 25.
        QCOMPARE(
            wizard->GetFinishPage()->GetSummary(),
            QStringLiteral("病人基本信息:\r\n    编号:  %1\r\n    姓名:  新病人\r\n    性别:  女\r\n    年龄:  %2\r\n"
                           "\r\n\r\n评测名称: %3\r\n\r\n\r\n评测项目(共2项):\r\n"
                           "    GAD-7 广泛性焦虑障碍量表\r\n    PHQ-9 患者健康问卷抑郁量表\r\n")
                .arg(proposed, QString::number(QDate::currentDate().year() - 2000), recordName));

        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QVERIFY(m_fixture->messages().requests.isEmpty());
        QCOMPARE(Count("table_patient",
                       QStringLiteral("PatientNumber='%1' AND PatientName='新病人' AND sex=2").arg(proposed)),
                 1);
        QCOMPARE(
            Count("table_medicalrecord",
                  QStringLiteral("PatientNumber='%1' AND RecordName='%2' AND Doctor='李医生' AND Department='心理科'")
                      .arg(proposed, recordName)),
            1);
        // The rows above prove the writing; from here on the checks are on the context in memory,
        // where patient and record must have become current together.
        CPatientExData *current = m_fixture->context().GetCurrentPatient();
        QVERIFY(current);
        QCOMPARE(current->PatientNumber, proposed);
        QVERIFY(current->GetCurrentRecord());
        QCOMPARE(current->GetCurrentRecord()->RecordName, recordName);
        QVERIFY(current->GetCurrentRecord()->GetScales().Contains(kPhq9));
        QVERIFY(current->GetCurrentRecord()->GetScales().Contains(kGad7));
        QCOMPARE(current->GetCurrentRecord()->GetScaleCount(), 2);
        QCOMPARE(current->GetCurrentRecord()->GetDiagnosis(), QStringLiteral("轻度抑郁"));
        QCOMPARE(Counter(), counter + 1);
        QCOMPARE(CachedPatients(proposed), 1);
    }

    // Road two, a patient found by search: the record page lists the patient's records in the
    // order they were made and proposes the next free name.
    void existingPatient()
    {
        // The first record carries the number the wizard would otherwise propose for a patient
        // with two records, which forces it to look further.
        AddPatientWithRecords(QStringLiteral("E-1"), QStringLiteral("老病人"),
                              {QStringLiteral("评测3[%1]").arg(Today()), QStringLiteral("初诊")});
        const quint32 counter = Counter();
        auto wizard = Open();
        QVERIFY(wizard);
        OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_EXISTING_PATIENT")->click();
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::SelectPatientPage));
        CSelectPatientDlgImp *search = wizard->page(Sheet::SelectPatientPage)->findChild<CSelectPatientDlgImp *>();
        OnPage<QLineEdit>(*wizard, Sheet::SelectPatientPage, "IDC_KEYWORD")->setText(QStringLiteral("老病"));
        // Setting the keyword alone is not relied on: the search is started by its button, and 老病
        // is only the beginning of the name, so a partial match must be enough.
        OnPage<QPushButton>(*wizard, Sheet::SelectPatientPage, "IDC_SEARCH")->click();
        QCOMPARE(search->GetResults()->rowCount(), 1);
        auto *list = OnPage<QTableView>(*wizard, Sheet::SelectPatientPage, "IDC_RESULT_LIST");
        // A real click on the row chooses the patient. visualRect gives viewport coordinates,
        // hence the click on the viewport; IsChosen is what the page asks before it lets Next
        // through.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
        QVERIFY(search->IsChosen());

        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::RecordPage));
        QCOMPARE(wizard->GetPatient().PatientName, QStringLiteral("老病人"));
        // Three is taken, so four.
        const QString recordName = QStringLiteral("评测4[%1]").arg(Today());
        QCOMPARE(RecordName(*wizard)->currentText(), recordName);
        QCOMPARE(RecordName(*wizard)->count(), 2);
        QCOMPARE(RecordName(*wizard)->itemText(0), QStringLiteral("评测3[%1]").arg(Today()));
        QCOMPARE(RecordName(*wizard)->itemText(1), QStringLiteral("初诊"));
        QCOMPARE(OnPage<QLabel>(*wizard, Sheet::RecordPage, "IDC_RECORD_COUNT")->text(), QStringLiteral("找到2个记录"));
        Next(*wizard);
        TickScale(*wizard, kDass21);
        Next(*wizard);
        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        CPatientExData *current = m_fixture->context().GetCurrentPatient();
        QCOMPARE(current->PatientNumber, QStringLiteral("E-1"));
        QCOMPARE(current->GetCurrentRecord()->RecordName, recordName);
        QVERIFY(current->GetCurrentRecord()->GetScales().Contains(kDass21));
        QCOMPARE(Count("table_patient", "PatientNumber='E-1'"), 1);
        // The counter moves on by one for a finished wizard even though this patient already had a
        // number and no new one was used.
        QCOMPARE(Counter(), counter + 1);
    }

    // Road one, the current patient: the patient pages are passed over, both ways.
    void currentPatient()
    {
        AddPatientWithRecords(QStringLiteral("C-1"), QStringLiteral("当前病人"), {QStringLiteral("初诊")});
        const quint32 counter = Counter();
        auto wizard = Open();
        QVERIFY(wizard);
        auto *radio = OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_CURRENT_PATIENT");
        QVERIFY(radio->isEnabled());
        // A current patient makes the button available but does not preselect it, so the test has
        // to click it.
        QVERIFY(!radio->isChecked());
        radio->click();
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::RecordPage));
        QCOMPARE(wizard->GetPatient().PatientName, QStringLiteral("当前病人"));
        // The proposed number starts one above the count of records: one record gives 评测2. In
        // existingPatient two records give 3, which is taken, and so 4; a patient without records
        // gets 初次评测 instead.
        QCOMPARE(RecordName(*wizard)->currentText(), QStringLiteral("评测2[%1]").arg(Today()));
        Back(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::PatientTypePage));
        // The first Next goes from the patient-type page straight to the record page again, the
        // second on to the scales with the proposed name.
        Next(*wizard);
        Next(*wizard);
        TickScale(*wizard, kPhq9);
        Next(*wizard);
        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        CPatientExData *current = m_fixture->context().GetCurrentPatient();
        QCOMPARE(current->PatientNumber, QStringLiteral("C-1"));
        QCOMPARE(current->GetRecordCount(), 2);
        QCOMPARE(current->GetCurrentRecord()->RecordName, QStringLiteral("评测2[%1]").arg(Today()));
        QCOMPARE(Counter(), counter + 1);
    }

    // A record name the patient has, or none, keeps the wizard on the record page.
    void recordNameRefused()
    {
        AddPatientWithRecords(QStringLiteral("R-1"), QStringLiteral("甲"), {QStringLiteral("初诊")});
        auto wizard = Open();
        QVERIFY(wizard);
        OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_CURRENT_PATIENT")->click();
        Next(*wizard);
        RecordName(*wizard)->setEditText(QStringLiteral("初诊"));
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::RecordPage));
        // A refused Next asks exactly once. The list must be cleared before each following case,
        // or its check would see the earlier message as well.
        QCOMPARE(m_fixture->messages().requests.size(), 1);
        const MessageBoxRequest used = m_fixture->messages().requests.first();
        QCOMPARE(used.text, QStringLiteral("评测名称:<初诊> 已经存在,请输入一个不在列表内的新名称"));
        QCOMPARE(used.caption, QStringLiteral("提示"));
        QCOMPARE(used.icon, QMessageBox::Critical);

        m_fixture->messages().Clear();
        RecordName(*wizard)->setEditText(QString());
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::RecordPage));
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("请输入评测名称")});

        m_fixture->messages().Clear();
        // The blank at the end makes this a different name from 初诊, so the page accepts it; names
        // are not trimmed before they are compared.
        RecordName(*wizard)->setEditText(QStringLiteral("初诊 "));
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::ScalesPage));
        QVERIFY(m_fixture->messages().requests.isEmpty());
    }

    // A name longer than a record takes keeps the wizard on the record page before anything is
    // asked or written: the message names the field, the field has the focus and keeps what was
    // typed, and the department and doctor lists stay as they are. The same field at the limit
    // is taken and stored.
    void nameBeyondTheRowIsRefused_data()
    {
        // Each row names the control that gets the long text, the field's name as the message
        // prints it, and the column in which the text at the limit is looked up at the end.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("column");
        QTest::newRow("record name") << QStringLiteral("IDC_RECORD_NAME") << QStringLiteral("评测名称")
                                     << QStringLiteral("RecordName");
        QTest::newRow("department") << QStringLiteral("IDC_DEPARTMENT") << QStringLiteral("科室")
                                    << QStringLiteral("Department");
        QTest::newRow("doctor") << QStringLiteral("IDC_DOCTOR") << QStringLiteral("医生") << QStringLiteral("Doctor");
    }
    void nameBeyondTheRowIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, fieldName);
        QFETCH(QString, column);
        const int departments = m_fixture->folder().countRows(QStringLiteral("table_department"));
        const int doctors = m_fixture->folder().countRows(QStringLiteral("table_doctor"));
        // A negative count would mean that counting failed. Two failed counts could compare equal
        // further down and hide a list that had grown, so they are ruled out first.
        QVERIFY(departments >= 0 && doctors >= 0);
        auto wizard = Open();
        QVERIFY(wizard);
        ToRecordPageWithNewPatient(*wizard, QStringLiteral("长名"));
        // Taken while the patient is only proposed, so that the checks below can show that no row
        // of either table exists under this number.
        const QString number = wizard->GetPatient().PatientNumber;
        const QString tag = QString::fromUtf8(QTest::currentDataTag());
        QWidget *recordPage = wizard->page(Sheet::RecordPage);
        // A department and a doctor that neither list holds yet.
        FindControl<QComboBox>(recordPage, "IDC_DEPARTMENT")->setEditText(QStringLiteral("科室 ") + tag);
        FindControl<QComboBox>(recordPage, "IDC_DOCTOR")->setEditText(QStringLiteral("医生 ") + tag);
        FindControl<CMultiLineEdit>(recordPage, "IDC_DIAGNOSIS")->setPlainText(QStringLiteral("抑郁发作"));
        // In the department and doctor rows this is one of the boxes just filled, and its text is
        // replaced. The other box keeps a name its list does not know, so a page that extended the
        // lists before checking all lengths would be caught by the row counts.
        auto *box = FindControl<QComboBox>(recordPage, qPrintable(field));
        // One character over the limit is the smallest length that must be refused; the same box
        // is later filled with exactly the limit.
        const QString beyond(kMaxRecordNameLength + 1, QChar(u'名'));
        box->setEditText(beyond);
        Next(*wizard);

        QCOMPARE(wizard->currentId(), int(Sheet::RecordPage));
        // The message takes the field's name, the length typed and the length allowed, in this
        // order.
        QCOMPARE(m_fixture->messages().Texts(),
                 QStringList{kNameTooLongText.arg(fieldName).arg(kMaxRecordNameLength + 1).arg(kMaxRecordNameLength)});
        QCOMPARE(m_fixture->messages().requests.first().caption, QStringLiteral("提示"));
        QVERIFY(box->hasFocus());
        QCOMPARE(box->currentText(), beyond);
        QCOMPARE(FindControl<CMultiLineEdit>(recordPage, "IDC_DIAGNOSIS")->GetText(), QStringLiteral("抑郁发作"));
        QCOMPARE(m_fixture->folder().countRows(QStringLiteral("table_department")), departments);
        QCOMPARE(m_fixture->folder().countRows(QStringLiteral("table_doctor")), doctors);
        QCOMPARE(Count("table_medicalrecord", QStringLiteral("PatientNumber='%1'").arg(number)), 0);
        QCOMPARE(Count("table_patient", QStringLiteral("PatientNumber='%1'").arg(number)), 0);

        m_fixture->messages().Clear();
        const QString atLimit(kMaxRecordNameLength, QChar(u'名'));
        box->setEditText(atLimit);
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::ScalesPage));
        TickScale(*wizard, kPhq9);
        Next(*wizard);
        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QVERIFY(m_fixture->messages().requests.isEmpty());
        // Compares the column with the full text, so a name cut short on its way into the database
        // would give 0 instead of 1.
        QCOMPARE(
            Count("table_medicalrecord", QStringLiteral("PatientNumber='%1' AND %2='%3'").arg(number, column, atLimit)),
            1);
    }

    // Covers the two pages that need a choice: the search page without a chosen patient and the
    // scales page without a tick. In both cases Next stays on the page and gives one prompt.
    void nothingTickedOrChosen()
    {
        auto wizard = Open();
        QVERIFY(wizard);
        OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_EXISTING_PATIENT")->click();
        Next(*wizard);
        // The first Next opens the search page; this second one is the one refused there.
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::SelectPatientPage));
        QCOMPARE(m_fixture->messages().requests.size(), 1);
        QCOMPARE(m_fixture->messages().requests.first().text, QStringLiteral("请选择病人"));
        QCOMPARE(m_fixture->messages().requests.first().caption, QStringLiteral("操作提示"));
        QCOMPARE(m_fixture->messages().requests.first().icon, QMessageBox::Information);

        m_fixture->messages().Clear();
        // Back to the first page, because the helper below starts by clicking one of its buttons.
        Back(*wizard);
        ToRecordPageWithNewPatient(*wizard, QStringLiteral("乙"));
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::ScalesPage));
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::ScalesPage));
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("至少选择一个项目")});
        QCOMPARE(m_fixture->messages().requests.first().caption, QStringLiteral("操作提示"));
    }

    // What Next took stays while the clinician goes back and forth; only the record name is
    // proposed anew each time the record page opens, and a change of patient kind starts that
    // kind's patient afresh.
    void backAndNextKeepWhatWasEntered()
    {
        auto wizard = Open();
        QVERIFY(wizard);
        ToRecordPageWithNewPatient(*wizard, QStringLiteral("丙"));
        const QString number = wizard->GetPatient().PatientNumber;
        // This name is taken by Next but does not come back: on the return to the record page the
        // check expects the proposed name again, while department and problem text are kept.
        RecordName(*wizard)->setEditText(QStringLiteral("自定义"));
        OnPage<QComboBox>(*wizard, Sheet::RecordPage, "IDC_DEPARTMENT")->setEditText(QStringLiteral("内科"));
        OnPage<CMultiLineEdit>(*wizard, Sheet::RecordPage, "IDC_PROBLEM")->setPlainText(QStringLiteral("失眠"));
        Next(*wizard);
        TickScale(*wizard, kGad7);
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::FinishPage));

        Back(*wizard);
        // Both directions are checked: the scale that was ticked still is, and one that was not
        // has stayed empty.
        QVERIFY(IsTicked(*wizard, kGad7));
        QVERIFY(!IsTicked(*wizard, kPhq9));
        Back(*wizard);
        QCOMPARE(RecordName(*wizard)->currentText(), QStringLiteral("初次评测[%1]").arg(Today()));
        QCOMPARE(OnPage<QComboBox>(*wizard, Sheet::RecordPage, "IDC_DEPARTMENT")->currentText(),
                 QStringLiteral("内科"));
        QCOMPARE(OnPage<CMultiLineEdit>(*wizard, Sheet::RecordPage, "IDC_PROBLEM")->GetText(), QStringLiteral("失眠"));
        Back(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::NewPatientPage));
        QCOMPARE(OnPage<QLineEdit>(*wizard, Sheet::NewPatientPage, "IDC_PATIENT_NAME")->text(), QStringLiteral("丙"));
        // Goes back as far as the choice of patient kind and on again with the same choice. The
        // name and the number must survive this, since only a change of kind starts a new patient.
        Back(*wizard);
        Next(*wizard);
        QCOMPARE(OnPage<QLineEdit>(*wizard, Sheet::NewPatientPage, "IDC_PATIENT_NAME")->text(), QStringLiteral("丙"));
        QCOMPARE(wizard->GetPatient().PatientNumber, number);

        // Another kind, then a new patient again: a fresh one.
        Back(*wizard);
        OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_EXISTING_PATIENT")->click();
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::SelectPatientPage));
        // Until a patient is chosen on the search page, the wizard's patient carries this
        // placeholder name, which also shows that the new patient's entries are gone.
        QCOMPARE(wizard->GetPatient().PatientName, QStringLiteral("NULL"));
        Back(*wizard);
        OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_NEW_PATIENT")->click();
        Next(*wizard);
        QCOMPARE(OnPage<QLineEdit>(*wizard, Sheet::NewPatientPage, "IDC_PATIENT_NAME")->text(),
                 QStringLiteral("未命名"));
        // The abandoned patient used up no number, so the fresh one has what the context would
        // propose now.
        QCOMPARE(wizard->GetPatient().PatientNumber, m_fixture->context().NewPatientNumber());
    }

    // A Finish that fails at any of its writes says so, keeps everything entered and leaves the
    // database as it was; once the failure is gone the same Finish succeeds with one patient row
    // and list entry.
    void finishFailsAndIsRetried_data()
    {
        // Each trigger makes one kind of write to the record table fail. In SQLite, RAISE(ABORT)
        // undoes only the statement that hit it and leaves the transaction open, so what Finish
        // wrote before is gone only if Finish rolls it back. The comparisons in the second trigger
        // use IS, because with = a column that is NULL on both sides would not count as equal and
        // the trigger would not fire.
        QTest::addColumn<QString>("failure");
        QTest::newRow("record insert") << QStringLiteral(
            "CREATE TRIGGER failing BEFORE INSERT ON table_medicalrecord BEGIN SELECT RAISE(ABORT, 'full'); END");
        // An update of the row's own columns, not of a long-binary one.
        QTest::newRow("record row update") << QStringLiteral(
            "CREATE TRIGGER failing BEFORE UPDATE ON table_medicalrecord WHEN NEW.AnswerSheet IS OLD.AnswerSheet "
            "AND NEW.Brevlons IS OLD.Brevlons AND NEW.DiagnosisInfo IS OLD.DiagnosisInfo BEGIN "
            "SELECT RAISE(ABORT, 'full'); END");
        // UPDATE OF fires whenever the statement sets the named column, whatever the value, so
        // this failure hits the write of the diagnosis, and the next row that of the scale set.
        QTest::newRow("diagnosis write") << QStringLiteral(
            "CREATE TRIGGER failing BEFORE UPDATE OF DiagnosisInfo ON "
            "table_medicalrecord BEGIN SELECT RAISE(ABORT, 'full'); END");
        QTest::newRow("scale-set write") << QStringLiteral(
            "CREATE TRIGGER failing BEFORE UPDATE OF Brevlons ON "
            "table_medicalrecord BEGIN SELECT RAISE(ABORT, 'full'); END");
    }
    void finishFailsAndIsRetried()
    {
        QFETCH(QString, failure);
        // The baselines are taken before the wizard opens, since the tables already hold rows from
        // earlier tests and only the difference counts.
        const quint32 counter = Counter();
        const int patients = Count("table_patient", QString());
        const int records = Count("table_medicalrecord", QString());
        auto wizard = Open();
        QVERIFY(wizard);
        ToFinishPageWithNewPatient(*wizard, QStringLiteral("丁"), kPhq9);
        const QString number = wizard->GetPatient().PatientNumber;
        // Set up only now, with the wizard on its last page, so that Finish is the first to meet
        // the failure.
        QVERIFY(m_fixture->folder().execute(failure));

        // Twice, as the clinician tries again while it still fails.
        for (int attempt = 0; attempt < 2; ++attempt) {
            m_fixture->messages().Clear();
            Finish(*wizard);
            QCOMPARE(wizard->currentId(), int(Sheet::FinishPage));
            QVERIFY(wizard->isVisible());
            QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("操作失败!")});
            QCOMPARE(m_fixture->messages().requests.first().caption, QStringLiteral("提示"));
            QCOMPARE(Count("table_patient", QString()), patients);
            QCOMPARE(Count("table_medicalrecord", QString()), records);
            // The list cache and the counter must be back as well, not just the tables. A patient
            // left in the list would be entered a second time by the next attempt.
            QCOMPARE(CachedPatients(number), 0);
            QCOMPARE(Counter(), counter);
        }

        m_fixture->messages().Clear();
        QVERIFY(m_fixture->folder().execute(QStringLiteral("DROP TRIGGER failing")));
        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QVERIFY(m_fixture->messages().requests.isEmpty());
        QCOMPARE(Count("table_patient", QStringLiteral("PatientNumber='%1'").arg(number)), 1);
        // After two failed attempts and one successful one there is still a single entry, under
        // the number the wizard had from the beginning.
        QCOMPARE(CachedPatients(number), 1);
        QCOMPARE(Count("table_medicalrecord", QStringLiteral("PatientNumber='%1'").arg(number)), 1);
        CPatientExData *current = m_fixture->context().GetCurrentPatient();
        QCOMPARE(current->PatientNumber, number);
        QCOMPARE(current->PatientName, QStringLiteral("丁"));
        QVERIFY(current->GetCurrentRecord()->GetScales().Contains(kPhq9));
        QCOMPARE(Counter(), counter + 1);
    }

    // Another workstation finished a record of the patient under the name this wizard proposed
    // while it was open: Finish writes nothing into that record and nothing else, says that the
    // name exists and goes back to the record page, which lists that record and proposes a free
    // name; Finish with that name stores the record.
    void recordNameTakenMeanwhileIsNotWrittenInto_data()
    {
        // The rows use different patients because the database is kept between them; each must
        // start with exactly one record for the proposed name to be 评测2.
        QTest::addColumn<QString>("number");
        // Doctor, AnswerSheet, Brevlons and DiagnosisInfo of the other record.
        QTest::addColumn<QVariantList>("other");
        // The four empty values are stored as NULL, so the other record is a bare row here and a
        // filled one in the next case. Neither may be taken for the wizard's own record.
        QTest::newRow("row alone") << QStringLiteral("T-1")
                                   << QVariantList{QVariant(), QVariant(), QVariant(), QVariant()};
        QTest::newRow("row with its columns")
            << QStringLiteral("T-2")
            << QVariantList{
                   QStringLiteral("王医生"), StoredText(QStringLiteral("<root><a t=\"q1\" o=\"o2\"/></root>"), 1),
                   StoredScaleSet({kGad7}),
                   StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"他人诊断\"><scales/></DiagnosisInfo>"), 2)};
    }
    void recordNameTakenMeanwhileIsNotWrittenInto()
    {
        QFETCH(QString, number);
        QFETCH(QVariantList, other);
        AddPatientWithRecords(number, QStringLiteral("壬"), {QStringLiteral("初诊")});
        const quint32 counter = Counter();
        auto wizard = Open();
        QVERIFY(wizard);
        ToFinishPageWithCurrentPatient(*wizard, kPhq9);
        const QString name = QStringLiteral("评测2[%1]").arg(Today());
        QCOMPARE(wizard->GetRecord().RecordName, name);
        // The row goes directly into the database after the record page has read its list, so the
        // wizard cannot know of it before Finish. The number and the name fill the first two
        // places and the four values of the data row the rest.
        QVERIFY(m_fixture->folder().execute(
            QStringLiteral("INSERT INTO table_medicalrecord (PatientNumber, RecordName, Doctor, AnswerSheet, Brevlons, "
                           "DiagnosisInfo) VALUES (?, ?, ?, ?, ?, ?)"),
            QVariantList{number, name} + other));
        // A picture of the whole row before Finish. Comparing it again after the refused and after
        // the successful Finish shows a change in any of the listed columns.
        const QStringList stored = StoredRecord(number, name);
        QCOMPARE(stored.size(), 1);

        Finish(*wizard);
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->currentId(), int(Sheet::RecordPage));
        QCOMPARE(m_fixture->messages().Texts(),
                 QStringList{QStringLiteral("评测名称:<%1> 已经存在,请输入一个不在列表内的新名称").arg(name)});
        QCOMPARE(m_fixture->messages().requests.first().caption, QStringLiteral("提示"));
        QCOMPARE(m_fixture->messages().requests.first().icon, QMessageBox::Critical);
        QCOMPARE(StoredRecord(number, name), stored);
        // The two rows are the patient's first record and the one inserted above; the refused
        // Finish added none.
        QCOMPARE(Count("table_medicalrecord", QStringLiteral("PatientNumber='%1'").arg(number)), 2);
        QCOMPARE(Counter(), counter);
        // The list now holds two records, so the proposal moves from 2 to 3.
        const QString free = QStringLiteral("评测3[%1]").arg(Today());
        QCOMPARE(RecordName(*wizard)->currentText(), free);
        QVERIFY(RecordName(*wizard)->findText(name) >= 0);

        m_fixture->messages().Clear();
        Next(*wizard);
        // Being sent back to the record page does not cost the clinician the ticks, so Next alone
        // leads to the end again.
        QVERIFY(IsTicked(*wizard, kPhq9));
        Next(*wizard);
        QVERIFY(wizard->GetFinishPage()->GetSummary().contains(QStringLiteral("评测名称: %1\r\n").arg(free)));
        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QVERIFY(m_fixture->messages().requests.isEmpty());
        QCOMPARE(StoredRecord(number, name), stored);
        QCOMPARE(
            Count("table_medicalrecord", QStringLiteral("PatientNumber='%1' AND RecordName='%2'").arg(number, free)),
            1);
        const CMedicalRecord *current = m_fixture->context().GetCurrentPatient()->GetCurrentRecord();
        QCOMPARE(current->RecordName, free);
        QCOMPARE(current->GetScaleCount(), 1);
        QVERIFY(current->GetScales().Contains(kPhq9));
        // Finish was pressed twice, but the counter moves only for the one that went through.
        QCOMPARE(Counter(), counter + 1);
    }

    // A Finish whose writes were kept fails as the patient is made current, because another
    // workstation holds the records away for that moment: tried again, it writes into the record
    // it stored itself, for a new patient as for the current one.
    void retryWritesTheRecordItStored_data()
    {
        // This is the patient who is current when the wizard opens. On the first road the wizard's
        // own patient is a different, new one; on the second it is the same.
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("road");
        QTest::newRow("new patient") << QStringLiteral("K-1") << int(Sheet::NewPatient);
        QTest::newRow("current patient") << QStringLiteral("K-2") << int(Sheet::CurrentPatient);
    }
    void retryWritesTheRecordItStored()
    {
        QFETCH(QString, current);
        QFETCH(int, road);
        AddPatientWithRecords(current, QStringLiteral("癸"), {QStringLiteral("初诊")});
        // An answer of the current patient that cannot be saved: a Finish that has kept its writes
        // is told so as it makes its patient current.
        QVERIFY(m_fixture->context().GetCurrentPatient()->SetAnswer(QStringLiteral("q1"), QStringLiteral("o1")));
        // Hits only updates that set AnswerSheet, and only on this patient's rows. The answer
        // given above therefore stays unsaved, and the attempt to save it when Finish switches the
        // patient produces the message that the test hooks into.
        QVERIFY(m_fixture->folder().execute(
            QStringLiteral("CREATE TRIGGER unsaved BEFORE UPDATE OF AnswerSheet ON table_medicalrecord WHEN "
                           "OLD.PatientNumber = '%1' BEGIN SELECT RAISE(ABORT, 'full'); END")
                .arg(current)));
        const quint32 counter = Counter();
        auto wizard = Open();
        QVERIFY(wizard);
        if (road == Sheet::NewPatient)
            ToFinishPageWithNewPatient(*wizard, QStringLiteral("子"), kGad7);
        else
            ToFinishPageWithCurrentPatient(*wizard, kGad7);
        const QString number = wizard->GetPatient().PatientNumber;
        const QString name = wizard->GetRecord().RecordName;
        bool moved = false;
        // Serves as the way into the middle of Finish: when the failed save is reported, the
        // record table is renamed away, and making the patient current can no longer read it. Once
        // the renaming has worked, moved short-circuits the expression and further messages change
        // nothing.
        SetAppMessageReaction([this, &moved](const QString &) {
            moved =
                moved || m_fixture->folder().execute(QStringLiteral("ALTER TABLE table_medicalrecord RENAME TO moved"));
        });
        Finish(*wizard);
        // Puts the usual reactions back before any check can leave the test, because the lambda
        // refers to the local variable moved and must not be called after the function has
        // returned.
        InstallDataReactions();
        QVERIFY(moved);
        // The table needs its name back before anything is counted. SQLite carries the trigger
        // along with a renamed table, so it still exists and is dropped separately.
        QVERIFY(m_fixture->folder().execute(QStringLiteral("ALTER TABLE moved RENAME TO table_medicalrecord")));
        QVERIFY(m_fixture->folder().execute(QStringLiteral("DROP TRIGGER unsaved")));
        QCOMPARE(wizard->currentId(), int(Sheet::FinishPage));
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("操作失败!")});
        // Unlike the failures in finishFailsAndIsRetried, this one comes after the writes were
        // kept: the record is in the table although the wizard reported a failure.
        QCOMPARE(
            Count("table_medicalrecord", QStringLiteral("PatientNumber='%1' AND RecordName='%2'").arg(number, name)),
            1);

        m_fixture->messages().Clear();
        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QVERIFY(m_fixture->messages().requests.isEmpty());
        QCOMPARE(Count("table_patient", QStringLiteral("PatientNumber='%1'").arg(number)), 1);
        // Still one row and no message about a name in use: the second Finish has recognised the
        // stored record as its own. Treating it as another workstation's would have sent the
        // wizard back to the record page.
        QCOMPARE(
            Count("table_medicalrecord", QStringLiteral("PatientNumber='%1' AND RecordName='%2'").arg(number, name)),
            1);
        CPatientExData *patient = m_fixture->context().GetCurrentPatient();
        QCOMPARE(patient->PatientNumber, number);
        QCOMPARE(patient->GetCurrentRecord()->RecordName, name);
        QVERIFY(patient->GetCurrentRecord()->GetScales().Contains(kGad7));
        // The two attempts together move the counter by one.
        QCOMPARE(Counter(), counter + 1);
    }

    // Cancel after a failed Finish leaves nothing behind.
    void cancelAfterAFailedFinishLeavesNothing()
    {
        const int patients = Count("table_patient", QString());
        const int records = Count("table_medicalrecord", QString());
        auto wizard = Open();
        QVERIFY(wizard);
        ToFinishPageWithNewPatient(*wizard, QStringLiteral("戊"), kGad7);
        QVERIFY(
            m_fixture->folder().execute(QStringLiteral("CREATE TRIGGER failing BEFORE UPDATE OF Brevlons ON "
                                                       "table_medicalrecord BEGIN SELECT RAISE(ABORT, 'full'); END")));
        // The scale set cannot be written, so this Finish fails although the patient and the
        // record row come before it in the data. Nothing is tried again afterwards; the wizard is
        // simply cancelled.
        Finish(*wizard);
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("操作失败!")});
        QVERIFY(m_fixture->folder().execute(QStringLiteral("DROP TRIGGER failing")));
        wizard->reject();
        // Compared with the totals from before the wizard opened, so a patient row left without
        // its record would show here too.
        QCOMPARE(Count("table_patient", QString()), patients);
        QCOMPARE(Count("table_medicalrecord", QString()), records);
    }

    // The patient rows cannot be read at Finish (for a patient found by search): Finish fails and
    // writes no record without its patient.
    void unreadablePatientWritesNoRecord()
    {
        AddPatientWithRecords(QStringLiteral("U-1"), QStringLiteral("己"), {});
        const int records = Count("table_medicalrecord", QString());
        auto wizard = Open();
        QVERIFY(wizard);
        OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_CURRENT_PATIENT")->click();
        Next(*wizard);
        QCOMPARE(wizard->currentId(), int(Sheet::RecordPage));
        Next(*wizard);
        TickScale(*wizard, kGad7);
        Next(*wizard);
        // The table is away only while Finish runs. It is renamed back before the first check, so
        // that a failing check cannot leave the shared database without it for later tests.
        QVERIFY(m_fixture->folder().execute(QStringLiteral("ALTER TABLE table_patient RENAME TO moved")));
        Finish(*wizard);
        QVERIFY(m_fixture->folder().execute(QStringLiteral("ALTER TABLE moved RENAME TO table_patient")));
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("操作失败!")});
        QCOMPARE(Count("table_medicalrecord", QString()), records);
        m_fixture->messages().Clear();
        // The same wizard goes through without any new input once the patient can be read again.
        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QCOMPARE(Count("table_medicalrecord", QStringLiteral("PatientNumber='U-1'")), 1);
    }

    // Another workstation stored patients under the proposed number and the next one while this
    // wizard was open: Finish takes the next free number, says it, and the counter moves past it.
    void numberTakenMeanwhileTakesTheNextFree()
    {
        const quint32 counter = Counter();
        auto wizard = Open();
        QVERIFY(wizard);
        ToFinishPageWithNewPatient(*wizard, QStringLiteral("庚"), kPhq9);
        const QString proposed = wizard->GetPatient().PatientNumber;
        // Skips the eight characters of the date and reads the rest as the running number. With 5
        // as its value, 5 and 6 are stored for others below, 7 is the one to be found free, and
        // the counter must end at 8 or higher.
        const quint64 own = proposed.mid(8).toULongLong();
        const QString next = FormatPatientNumber(QDate::currentDate(), own + 1);
        const QString free = FormatPatientNumber(QDate::currentDate(), own + 2);
        for (const QString &taken : {proposed, next}) {
            QVERIFY(m_fixture->folder().execute(
                QStringLiteral("INSERT INTO table_patient (PatientNumber, PatientName) VALUES (?, '他人')"), {taken}));
        }

        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QCOMPARE(m_fixture->messages().Texts(),
                 QStringList{QStringLiteral("原病人编号已被其他工作站使用,新病人的编号为: %1").arg(free)});
        // The summary was composed with the proposed number, so it has to be renewed when Finish
        // takes another one.
        QVERIFY(wizard->GetFinishPage()->GetSummary().contains(QStringLiteral("编号:  %1\r\n").arg(free)));
        QCOMPARE(Count("table_patient", QStringLiteral("PatientNumber='%1' AND PatientName='庚'").arg(free)), 1);
        QCOMPARE(Count("table_patient", QStringLiteral("PatientNumber='%1' AND PatientName='他人'").arg(proposed)), 1);
        QCOMPARE(Count("table_medicalrecord", QStringLiteral("PatientNumber='%1'").arg(free)), 1);
        // The record must follow the patient to the new number. Under the proposed number it would
        // belong to the other workstation's patient.
        QCOMPARE(Count("table_medicalrecord", QStringLiteral("PatientNumber='%1'").arg(proposed)), 0);
        QCOMPARE(m_fixture->context().GetCurrentPatient()->PatientNumber, free);
        QCOMPARE(CachedPatients(free), 1);
        // The counter has to pass the number finally used, not just move by one: with 5 in both
        // places at the start, the larger of 6 and 8 is expected, and the next proposal is then 8.
        QCOMPARE(quint64(Counter()), qMax<quint64>(counter + 1, own + 3));
        QCOMPARE(m_fixture->context().NewPatientNumber(), FormatPatientNumber(QDate::currentDate(), own + 3));
    }

    // The record page cannot read its lists while another workstation holds the database
    // locked: it says so once, with the reason, after one wait; read again once the lock is gone.
    void busyRecordPageSaysItsListsAreUnread()
    {
        auto wizard = Open();
        QVERIFY(wizard);
        OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_NEW_PATIENT")->click();
        Next(*wizard);
        {
            // The block limits the lock to the one Next inside it: the second connection is gone
            // before the checks and the second reading below.
            testdb::OtherConnection other(m_fixture->folder().databasePath());
            QVERIFY(other.Lock());
            Next(*wizard);
        }
        // The page opens in spite of the failed reading, and one message covers the records,
        // doctors and departments together.
        QCOMPARE(wizard->currentId(), int(Sheet::RecordPage));
        QCOMPARE(
            m_fixture->messages().Texts(),
            QStringList{QStringLiteral("读取评测记录、医生、科室列表失败!\n数据库正被其他工作站使用,请稍后重试。")});
        m_fixture->messages().Clear();
        // Leaving the page and opening it again makes it read its lists anew, which needs no
        // restart of the wizard.
        Back(*wizard);
        Next(*wizard);
        QVERIFY(m_fixture->messages().requests.isEmpty());
        QCOMPARE(RecordName(*wizard)->currentText(), QStringLiteral("初次评测[%1]").arg(Today()));
        QVERIFY(OnPage<QComboBox>(*wizard, Sheet::RecordPage, "IDC_DOCTOR")->findText(QStringLiteral("李医生")) >= 0);
    }

    // Another workstation holds the database locked: Finish fails once, says why, and goes
    // through once the lock is gone.
    void busyDatabaseIsSaid()
    {
        const int patients = Count("table_patient", QString());
        auto wizard = Open();
        QVERIFY(wizard);
        ToFinishPageWithNewPatient(*wizard, QStringLiteral("辛"), kPhq9);
        {
            // The lock is held for the duration of Finish alone, so the later attempt meets a free
            // database.
            testdb::OtherConnection other(m_fixture->folder().databasePath());
            QVERIFY(other.Lock());
            Finish(*wizard);
        }
        // The second line of the text gives the reason. Failures caused by triggers or missing
        // tables in the tests above show the first line only.
        QCOMPARE(m_fixture->messages().Texts(),
                 QStringList{QStringLiteral("操作失败!\n数据库正被其他工作站使用,请稍后重试。")});
        QCOMPARE(Count("table_patient", QString()), patients);
        m_fixture->messages().Clear();
        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QVERIFY(m_fixture->messages().requests.isEmpty());
        QCOMPARE(Count("table_patient", QString()), patients + 1);
    }

    // Every field keeps what was typed, stored and read back.
    void textsAreStoredUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("chinese") << QStringLiteral("张三丰");
        // This and the next two rows hold quotes, a comment mark and backslashes, which could end
        // or alter a text literal if they reached an SQL statement unescaped.
        QTest::newRow("quotes") << QStringLiteral("O'Neil \"x\"");
        QTest::newRow("sql comment") << QStringLiteral("a--b';--");
        QTest::newRow("backslashes") << QStringLiteral("C:\\a\\\\b\\");
        QTest::newRow("255 characters") << QString(255, QChar(0x5b57));
    }
    void textsAreStoredUnchanged()
    {
        QFETCH(QString, text);
        auto wizard = Open();
        QVERIFY(wizard);
        OnPage<QRadioButton>(*wizard, Sheet::PatientTypePage, "IDC_NEW_PATIENT")->click();
        Next(*wizard);
        // The columns of a row together must fit the database's statement limit of 1023
        // characters, so long texts go into some of them and shorter ones into the rest.
        const QString shortText = text.left(40);
        // A record name takes at most kMaxRecordNameLength characters.
        const QString recordName = text.left(kMaxRecordNameLength);
        QWidget *patientPage = wizard->page(Sheet::NewPatientPage);
        // With the 255-character text the four values take 255 for the name, 40 for the career, 41
        // for the contact and 255 for the remark, 591 together. With 255 in each of them the
        // values alone would make 1020 and leave no room for the rest of the statement.
        FindControl<QLineEdit>(patientPage, "IDC_PATIENT_NAME")->setText(text);
        FindControl<QComboBox>(patientPage, "IDC_CAREER")->setEditText(shortText);
        // The added 1 makes the contact text differ from the career, so two columns exchanged on
        // the way would be noticed; the doctor is told from the department in the same way.
        FindControl<CMultiLineEdit>(patientPage, "IDC_CONTACT_INFO")->setPlainText(shortText + QStringLiteral("1"));
        FindControl<CMultiLineEdit>(patientPage, "IDC_REMARK")->setPlainText(text);
        // Kept for the end, where the patient is loaded from the database by this number.
        const QString number = wizard->GetPatient().PatientNumber;
        Next(*wizard);
        QWidget *recordPage = wizard->page(Sheet::RecordPage);
        FindControl<QComboBox>(recordPage, "IDC_RECORD_NAME")->setEditText(recordName);
        FindControl<QComboBox>(recordPage, "IDC_DEPARTMENT")->setEditText(shortText);
        FindControl<QComboBox>(recordPage, "IDC_DOCTOR")->setEditText(shortText + QStringLiteral("1"));
        // Each text ends with the id of its own control, so the four fields cannot be mixed up
        // unnoticed. For the longest text and IDC_DIAGNOSIS this makes 255 + 13 = 268 characters.
        for (const char *id : {"IDC_DIAGNOSIS", "IDC_PROBLEM", "IDC_ASSESSMENT_TARGET", "IDC_DOCTOR_ADVICE"})
            FindControl<CMultiLineEdit>(recordPage, id)->setPlainText(text + QString::fromLatin1(id));
        Next(*wizard);
        TickScale(*wizard, kPhq9);
        Next(*wizard);
        Finish(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QVERIFY(m_fixture->messages().requests.isEmpty());

        // Read back from the database, not from memory.
        CPatientExData stored;
        QVERIFY(LoadPatientWithRecords(number, &stored));
        QCOMPARE(stored.PatientName, text);
        QCOMPARE(stored.Career, shortText);
        QCOMPARE(stored.ContactInfo, shortText + QStringLiteral("1"));
        QCOMPARE(stored.Remark, text);
        // Opens the stored record by its name; the checks below read from the current record, so
        // this has to succeed first.
        QVERIFY(stored.SetCurrentRecord(recordName, false, true));
        const CMedicalRecord *record = stored.GetCurrentRecord();
        QCOMPARE(record->Department, shortText);
        QCOMPARE(record->Doctor, shortText + QStringLiteral("1"));
        QCOMPARE(record->GetDiagnosis(), text + QStringLiteral("IDC_DIAGNOSIS"));
        QCOMPARE(record->GetProblem(), text + QStringLiteral("IDC_PROBLEM"));
        QCOMPARE(record->GetAssessmentTarget(), text + QStringLiteral("IDC_ASSESSMENT_TARGET"));
        QCOMPARE(record->GetDoctorAdvice(), text + QStringLiteral("IDC_DOCTOR_ADVICE"));
        QStringList careers;
        // A career typed freely on the patient page must also have joined the list that is offered
        // for later patients.
        m_fixture->context().GetListCache().GetCareerNames(careers);
        QVERIFY(careers.contains(shortText));
    }
};

// Supplies main with the application object that the widgets need. The moc file is included after
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestWizard)
#include "tst_core_wizard.moc"
