/*
 * Runs the module's management and query commands and checks that each opens its dialog and, where
 * data changes, that the change arrives. A command blocks in its modal dialog, so a test arms an
 * answer with WhenModalShown first, then calls OnCommand, and looks at the results once that
 * returns. One fixture with its views serves all tests, so rows added and files rewritten stay for
 * those that follow.
 */
#include "core_module/data/tests/IndexItems.h"
#include "core_module/manage/ManageScaleDlg.h"
#include "core_module/manage/ManagerListDlg.h"
#include "core_module/manage/ManagerPatientDlg.h"
#include "core_module/module/tests/ModuleFixture.h"
#include "core_module/query/QueryRecordDlg.h"
#include "core_module/views/ModuleCommands.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace core;

namespace {

// Adds a name through a lookup-list dialog as the user does, then leaves it with Escape.
void AddThroughDialog(CManagerListDlg *dialog, const QString &name)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("IDC_MANAGER_NAME"))->setText(name);
    dialog->findChild<QPushButton *>(QStringLiteral("IDC_MANAGER_ADD"))->click();
    // Rejecting does not undo the addition: the click has already stored it, as the row count
    // after the command shows.
    dialog->reject();
}

} // namespace

class TestManageCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<ModuleFixture>();
        QVERIFY(m_fixture->isValid());
        QVERIFY(m_fixture->makeViews());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void cleanup()
    {
        CancelModalAnswers();
        m_fixture->messages().Clear();
    }

    // Doctors, departments and careers run their lookup-list dialog, whose additions reach the
    // database.
    void lookupListCommands_data()
    {
        // The column is unsigned int, so the rows cast their command constants; Qt Test requires
        // the streamed type to match the column's.
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::newRow("doctors") << unsigned(kManageDoctorsCommand) << QStringLiteral("table_doctor")
                                 << QStringLiteral("医生管理");
        QTest::newRow("departments") << unsigned(kManageDepartmentsCommand) << QStringLiteral("table_department")
                                     << QStringLiteral("科室管理");
        QTest::newRow("careers") << unsigned(kManageCareersCommand) << QStringLiteral("table_career")
                                 << QStringLiteral("职业管理");
    }

    void lookupListCommands()
    {
        QFETCH(unsigned int, id);
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QString shown;
        WhenModalShown<CManagerListDlg>([&shown](CManagerListDlg *dialog) {
            shown = dialog->windowTitle();
            // The apostrophe and double quotes would break an SQL statement that had the name
            // pasted in unescaped, so the name also tests how it is stored.
            AddThroughDialog(dialog, QStringLiteral("O'Neil \"院\""));
        });
        m_fixture->module().OnCommand(id);
        QCOMPARE(shown, caption);
        // Each data row has a table of its own, so the one name added gives a count of 1.
        QCOMPARE(m_fixture->folder().countRows(table), 1);
    }

    // Patient management and the record query run their dialogs.
    void patientManagementAndQueryCommands()
    {
        bool shown = false;
        WhenModalShown<CManagerPatientDlg>([&shown](CManagerPatientDlg *dialog) {
            shown = true;
            dialog->reject();
        });
        m_fixture->module().OnCommand(kManagePatientsCommand);
        QVERIFY(shown);
        // Cleared so that the second check cannot pass on the first dialog's result.
        shown = false;
        WhenModalShown<CQueryRecordDlg>([&shown](CQueryRecordDlg *dialog) {
            shown = true;
            dialog->reject();
        });
        m_fixture->module().OnCommand(kQueryRecordsCommand);
        QVERIFY(shown);
    }

    // The scale library command reads the scale index again however the library ends: here
    // cancelled, after the file was changed behind the context's back.
    void scaleLibraryCommandReadsTheIndexAgain()
    {
        QCOMPARE(IndexItems().size(), 3);
        // Replaces the three-item index by one with a single item. A context still holding the old
        // index would give 3 at the end instead of 1. The shortened index stays in the fixture, so
        // a test added after this one would find one scale.
        QVERIFY(m_fixture->folder().writeIndex(QStringLiteral(
            "<indexroot id=\"{R}\" name=\"所有量表\"><indexitem id=\"{5662525E-C808-566D-A12C-791B80E38138}\" "
            "name=\"PHQ-9\" path=\"所有量表\\情绪评定\\PHQ-9.scl\"/></indexroot>")));
        bool shown = false;
        WhenModalShown<CManageScaleDlg>([&shown](CManageScaleDlg *dialog) {
            shown = true;
            dialog->reject();
        });
        m_fixture->module().OnCommand(kManageScalesCommand);
        QVERIFY(shown);
        QCOMPARE(IndexItems().size(), 1);
    }

private:
    std::unique_ptr<ModuleFixture> m_fixture;
};

QTEST_MAIN(TestManageCommands)
#include "tst_core_managecommands.moc"
