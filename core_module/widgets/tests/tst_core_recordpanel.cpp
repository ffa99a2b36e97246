/*
 * Exercises the record panel as its host would: records go in with SetRecord, names typed into the
 * combo boxes and the multi-line texts come out with GetRecord, and SetMode decides which controls
 * the user may change. GetRecord also puts the department and doctor into the lookup lists, and
 * the shared fixture keeps them for the whole run, so checks on those lists must allow for names
 * from earlier data rows. Signals to the host are watched with a QSignalSpy, which has to exist
 * before the step it is meant to observe.
 */
#include "common/MultiLineEdit.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/widgets/PanelIds.h"
#include "core_module/widgets/RecordInfoDlgImp.h"
#include "tests/widgets/FindControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace core;

namespace {

// The multi-line controls that SetMode switches together; modes() checks their read-only state one
// by one.
const char *const kTextIds[] = {"IDC_DIAGNOSIS", "IDC_PROBLEM", "IDC_ASSESSMENT_TARGET", "IDC_DOCTOR_ADVICE"};

} // namespace

// The record panel shows a record's name, department, doctor and diagnosis texts, reads them
// back, and in its browse and read-only modes lets the user change less or nothing.
class TestRecordPanel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>(false);
        QVERIFY(m_fixture->isValid());
    }

    void cleanup() { m_fixture->messages().Clear(); }

    void textsComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("chinese") << QStringLiteral("抑郁状态");
        QTest::newRow("quotes") << QStringLiteral("it's \"mild\"");
        QTest::newRow("sql comment") << QStringLiteral("x'-- ; DELETE FROM table_doctor");
        // Ends in a backslash, which would swallow a closing quote if the text were ever treated
        // as an escaped literal.
        QTest::newRow("backslashes") << QStringLiteral("\\\\server\\share\\");
        QTest::newRow("255 characters") << QString(255, QLatin1Char('z'));
        // Ends with a line break, so the empty last line has to survive as well.
        QTest::newRow("crlf lines") << QStringLiteral("一\r\n二\r\n");
    }
    void textsComeBackUnchanged()
    {
        QFETCH(QString, text);
        CRecordInfoDlgImp panel;
        CMedicalRecord record;
        record.SetDiagnosis(text);
        // The added digits make the four texts differ, so two fields swapped on the way in or out
        // would fail the comparison. They also stretch the 255-character row to 256.
        record.SetProblem(text + QStringLiteral("1"));
        record.SetAssessmentTarget(text + QStringLiteral("2"));
        record.SetDoctorAdvice(text + QStringLiteral("3"));
        // No control shows scale results. The value is set to check that a record passing through
        // the panel keeps them.
        record.SetScaleResult(QStringLiteral("{S}"), QStringLiteral("kept"));
        panel.SetRecord(record);
        QCOMPARE(FindControl<CMultiLineEdit>(&panel, "IDC_DIAGNOSIS")->GetText(), text);

        // The combo boxes have single-line editors, so they get the text without carriage returns;
        // the multi-line texts are still compared with them.
        const QString typed = QString(text).remove(QLatin1Char('\r'));
        FindControl<QComboBox>(&panel, "IDC_RECORD_NAME")->setEditText(typed);
        FindControl<QComboBox>(&panel, "IDC_DEPARTMENT")->setEditText(typed + QStringLiteral("科"));
        FindControl<QComboBox>(&panel, "IDC_DOCTOR")->setEditText(typed + QStringLiteral("医"));
        CMedicalRecord read;
        // Fills the record and, in the same call, adds the department and doctor to the lookup
        // lists that are checked below.
        panel.GetRecord(read);
        QCOMPARE(read.RecordName, typed);
        QCOMPARE(read.Department, typed + QStringLiteral("科"));
        QCOMPARE(read.Doctor, typed + QStringLiteral("医"));
        QCOMPARE(read.GetDiagnosis(), text);
        QCOMPARE(read.GetProblem(), text + QStringLiteral("1"));
        QCOMPARE(read.GetAssessmentTarget(), text + QStringLiteral("2"));
        QCOMPARE(read.GetDoctorAdvice(), text + QStringLiteral("3"));
        QCOMPARE(read.GetScaleResult(QStringLiteral("{S}")), QStringLiteral("kept"));

        // The names went to the lookup lists and their tables.
        QStringList departments, doctors;
        m_fixture->context().GetListCache().GetDepartmentNames(departments);
        m_fixture->context().GetListCache().GetDoctorNames(doctors);
        QVERIFY(departments.contains(typed + QStringLiteral("科")));
        QVERIFY(doctors.contains(typed + QStringLiteral("医")));
        // Compares totals instead of looking for one name: the table must hold as many doctors as
        // the cache, including those left by earlier data rows, so neither a lost nor a doubled
        // row passes.
        QCOMPARE(m_fixture->folder().countRows(QStringLiteral("table_doctor")), int(doctors.size()));
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("nameWritable");
        QTest::addColumn<bool>("nameEnabled");
        QTest::addColumn<bool>("listsEnabled");
        QTest::addColumn<bool>("textsWritable");
        QTest::newRow("edit") << 0 << true << true << true << true;
        // Browsing means picking another record without editing this one: the name list stays
        // enabled for choosing, but its text cannot be typed over.
        QTest::newRow("browse") << 1 << false << true << false << false;
        QTest::newRow("read-only") << 2 << false << false << false << false;
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(bool, nameWritable);
        QFETCH(bool, nameEnabled);
        QFETCH(bool, listsEnabled);
        QFETCH(bool, textsWritable);
        CRecordInfoDlgImp panel;
        panel.SetMode(mode);
        auto *name = FindControl<QComboBox>(&panel, "IDC_RECORD_NAME");
        // lineEdit() is null for a combo box that is not editable, so the name list has to stay
        // editable in all three modes and only its editor becomes read-only.
        QCOMPARE(!name->lineEdit()->isReadOnly(), nameWritable);
        QCOMPARE(name->isEnabled(), nameEnabled);
        QCOMPARE(FindControl<QComboBox>(&panel, "IDC_DEPARTMENT")->isEnabled(), listsEnabled);
        QCOMPARE(FindControl<QComboBox>(&panel, "IDC_DOCTOR")->isEnabled(), listsEnabled);
        for (const char *id : kTextIds)
            QCOMPARE(!FindControl<CMultiLineEdit>(&panel, id)->isReadOnly(), textsWritable);

        // A value that is no mode is kept and changes nothing on screen.
        panel.SetMode(7);
        QCOMPARE(panel.GetMode(), 7);
        QCOMPARE(name->isEnabled(), nameEnabled);
    }

    // Choosing a record name in the list tells the host; filling the list does not.
    void recordNameChoice()
    {
        CRecordInfoDlgImp panel;
        panel.SetMode(CRecordInfoDlgImp::BrowseMode);
        // Connected before the list is filled; otherwise a signal sent by SetRecordNames would go
        // unnoticed and the count of 0 below would mean nothing.
        QSignalSpy chosen(&panel, &CRecordInfoDlgImp::recordSelected);
        // The second argument is the index to show: 2 picks the third name, "三诊".
        panel.SetRecordNames({QStringLiteral("初诊"), QStringLiteral("复诊"), QStringLiteral("三诊")}, 2);
        auto *name = FindControl<QComboBox>(&panel, "IDC_RECORD_NAME");
        QCOMPARE(name->currentText(), QStringLiteral("三诊"));
        QCOMPARE(FindControl<QLabel>(&panel, "IDC_RECORD_COUNT")->text(), QStringLiteral("找到3个记录"));
        QCOMPARE(chosen.count(), 0);

        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        name->setFocus();
        // Up moves from index 2 to index 1, "复诊". It works although browse mode makes the editor
        // read-only, since the list itself is still enabled.
        QTest::keyClick(name, Qt::Key_Up);
        QCOMPARE(chosen.count(), 1);
        // First signal, first argument: the name that was chosen.
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("复诊"));

        // An empty list with index -1 must also clear the visible text, so that no name of an old
        // record stays behind.
        panel.SetRecordNames({}, -1);
        QCOMPARE(name->count(), 0);
        QCOMPARE(name->currentText(), QString());
        QCOMPARE(FindControl<QLabel>(&panel, "IDC_RECORD_COUNT")->text(), QStringLiteral("找到0个记录"));
    }

    void departmentAndDoctorLists()
    {
        CRecordInfoDlgImp panel;
        panel.SetDepartments({QStringLiteral("内科"), QStringLiteral("外科")});
        panel.SetDoctors({QStringLiteral("李医生")});
        auto *departments = FindControl<QComboBox>(&panel, "IDC_DEPARTMENT");
        QCOMPARE(departments->count(), 2);
        // Filling the list selects nothing. A department picked by default would otherwise be read
        // back as if the user had entered it.
        QCOMPARE(departments->currentText(), QString());
        // A second call replaces the entries instead of adding to them: two departments become
        // one, not three.
        panel.SetDepartments({QStringLiteral("心理科")});
        QCOMPARE(departments->count(), 1);
        QCOMPARE(departments->itemText(0), QStringLiteral("心理科"));
        // Refilling the departments leaves the doctors alone.
        QCOMPARE(FindControl<QComboBox>(&panel, "IDC_DOCTOR")->itemText(0), QStringLiteral("李医生"));
    }
};

QTEST_MAIN(TestRecordPanel)
#include "tst_core_recordpanel.moc"
