#include "common/MultiLineEdit.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/Settings.h"
#include "core_module/data/tests/SampleScales.h"
#include "core_module/manage/PatientInfoDlg.h"
#include "core_module/manage/RecordScalesDlg.h"
#include "core_module/manage/SystemConfigDlg.h"
#include "core_module/module/tests/ModuleFixture.h"
#include "core_module/testsupport/PatientChanges.h"
#include "core_module/testsupport/TreeItems.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/ModuleCommands.h"
#include "core_module/views/ScaleTree.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "core_module/widgets/SelectPatientDlgImp.h"
#include "core_module/wizard/NewAssessmentWizzardSheet.h"
#include "db_adapter/tests/TestDatabase.h"
#include "tests/widgets/FindControl.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace core;

namespace {

using Sheet = CNewAssessmentWizzardSheet;

// Ticks or unticks a scale in a check tree of the scale index.
void SetScale(CCheckTreeCtrl *tree, const QString &id, CheckState state)
{
    if (QTreeWidgetItem *item = TreeItemOf(tree, id))
        tree->SetCheckState(item, state, true);
}

// The texts of a tree's items, in pre-order.
QStringList TreeTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts.append((*it)->text(0));
    return texts;
}

// Drives the wizard on one road to its end, ticking PHQ-9.
void DriveWizard(Sheet *wizard, int kind, const QString &keyword)
{
    const char *radio = kind == Sheet::CurrentPatient ? "IDC_CURRENT_PATIENT"
        : kind == Sheet::ExistingPatient              ? "IDC_EXISTING_PATIENT"
                                                      : "IDC_NEW_PATIENT";
    FindControl<QRadioButton>(wizard->page(Sheet::PatientTypePage), radio)->click();
    wizard->next();
    if (kind == Sheet::NewPatient)
        FindControl<QLineEdit>(wizard->page(Sheet::NewPatientPage), "IDC_PATIENT_NAME")->setText(keyword);
    if (kind == Sheet::ExistingPatient) {
        QWidget *page = wizard->page(Sheet::SelectPatientPage);
        FindControl<QLineEdit>(page, "IDC_KEYWORD")->setText(keyword);
        FindControl<QPushButton>(page, "IDC_SEARCH")->click();
        auto *list = FindControl<QTableView>(page, "IDC_RESULT_LIST");
        list->selectRow(0);
    }
    for (int step = 0; step < 4 && wizard->currentId() != Sheet::ScalesPage; ++step)
        wizard->next();
    SetScale(FindControl<CCheckTreeCtrl>(wizard->page(Sheet::ScalesPage), "IDC_WIZZARD_SCALE_TREE"), kPhq9, kChecked);
    wizard->next();
    wizard->button(QWizard::FinishButton)->click();
}

} // namespace

// The commands of the new assessment, the current patient, the record's scales and the
// settings, run through IModule::OnCommand in the module with its views.
class TestAssessmentCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ModuleFixture> m_fixture;

    QTreeWidget *LeftTree() { return m_fixture->module().GetLeftView()->GetScaleTree(); }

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

    // Without a current patient the patient and scale commands only say so.
    void noCurrentPatient()
    {
        QVERIFY(!m_fixture->context().GetCurrentPatient());
        m_fixture->module().OnCommand(kCurrentPatientCommand);
        m_fixture->module().OnCommand(kRecordScalesCommand);
        const QString text = QStringLiteral("尚未确定病人,请使用\"新建评测向导\"新建评测.");
        QCOMPARE(m_fixture->messages().Texts(), (QStringList{text, text}));
        QCOMPARE(m_fixture->messages().requests.first().caption, QStringLiteral("操作提示"));
        QCOMPARE(m_fixture->messages().requests.first().owner, m_fixture->module().GetMainView());
    }

    // A wizard cancelled on its first page still rebuilds the tree (empty here).
    void cancelledWizard()
    {
        WhenModalShown<Sheet>([](Sheet *wizard) { wizard->reject(); });
        m_fixture->module().OnCommand(kNewAssessmentCommand);
        QCOMPARE(LeftTree()->topLevelItemCount(), 0);
    }

    // The three roads of the wizard, each ending with its new record current and the record's
    // scale tree shown in the navigation view.
    void wizardRoads_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("patientName");
        QTest::newRow("new patient") << int(Sheet::NewPatient) << QStringLiteral("王新") << QStringLiteral("王新");
        QTest::newRow("existing patient")
            << int(Sheet::ExistingPatient) << QStringLiteral("王新") << QStringLiteral("王新");
        QTest::newRow("current patient") << int(Sheet::CurrentPatient) << QString() << QStringLiteral("王新");
    }
    void wizardRoads()
    {
        QFETCH(int, kind);
        QFETCH(QString, keyword);
        QFETCH(QString, patientName);
        WhenModalShown<Sheet>([kind, keyword](Sheet *wizard) { DriveWizard(wizard, kind, keyword); });
        m_fixture->module().OnCommand(kNewAssessmentCommand);
        QCOMPARE(m_fixture->messages().Texts(), QStringList());
        CPatientExData *current = m_fixture->context().GetCurrentPatient();
        QVERIFY(current);
        QCOMPARE(current->PatientName, patientName);
        QVERIFY(current->GetCurrentRecord());
        QCOMPARE(current->GetRecordCount(), kind == Sheet::NewPatient ? 1 : kind == Sheet::ExistingPatient ? 2 : 3);
        QCOMPARE(current->GetCurrentRecord()->RecordName,
                 current->GetRecord(current->GetRecordCount() - 1)->RecordName);
        QCOMPARE(TreeTexts(LeftTree()),
                 (QStringList{QStringLiteral("病人使用的量表"), QStringLiteral("情绪评定"), kPhq9Name}));
        QCOMPARE(LeftTree()->currentItem(), LeftTree()->topLevelItem(0));
    }

    // The record-scales dialog opens on the record's scales; OK stores the new set and the tree
    // shows it.
    void recordScales()
    {
        CMedicalRecord *record = m_fixture->context().GetCurrentPatient()->GetCurrentRecord();
        QVERIFY(record);
        bool wasTicked = false;
        WhenModalShown<CRecordScalesDlg>([&wasTicked](CRecordScalesDlg *dialog) {
            CCheckTreeCtrl &tree = dialog->GetTree();
            wasTicked = GetItemCheckState(TreeItemOf(&tree, kPhq9)) == kChecked;
            SetScale(&tree, kPhq9, kUnchecked);
            SetScale(&tree, kGad7, kChecked);
            dialog->accept();
        });
        m_fixture->module().OnCommand(kRecordScalesCommand);
        QVERIFY(wasTicked);
        QVERIFY(m_fixture->messages().requests.isEmpty());
        QVERIFY(record->GetScales().Contains(kGad7));
        QVERIFY(!record->GetScales().Contains(kPhq9));
        QCOMPARE(TreeTexts(LeftTree()),
                 (QStringList{QStringLiteral("病人使用的量表"), QStringLiteral("情绪评定"), kGad7Name}));
    }

    // Current patient: the changed patient is stored and read again; a change that cannot be
    // stored is said so and offered again as entered.
    void currentPatient()
    {
        CPatientExData *current = m_fixture->context().GetCurrentPatient();
        const QString number = current->PatientNumber;
        QVERIFY(m_fixture->folder().execute(QStringLiteral(
            "CREATE TRIGGER failing BEFORE UPDATE ON table_patient BEGIN SELECT RAISE(ABORT, 'full'); END")));
        QString offeredAgain;
        WhenModalShown<CPatientInfoDlg>([this, &offeredAgain](CPatientInfoDlg *dialog) {
            FindControl<QLineEdit>(dialog, "IDC_PATIENT_NAME")->setText(QStringLiteral("王新改"));
            FindControl<CMultiLineEdit>(dialog, "IDC_REMARK")->setPlainText(QStringLiteral("it's -- \\ 备注"));
            WhenModalShown<CPatientInfoDlg>([this, &offeredAgain](CPatientInfoDlg *again) {
                offeredAgain = FindControl<QLineEdit>(again, "IDC_PATIENT_NAME")->text();
                QVERIFY(m_fixture->folder().execute(QStringLiteral("DROP TRIGGER failing")));
                again->accept();
            });
            dialog->accept();
        });
        m_fixture->module().OnCommand(kCurrentPatientCommand);
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("操作失败!")});
        QCOMPARE(offeredAgain, QStringLiteral("王新改"));
        QCOMPARE(current->PatientName, QStringLiteral("王新改"));
        QCOMPARE(current->Remark, QStringLiteral("it's -- \\ 备注"));
        QCOMPARE(
            m_fixture->folder().countRows(QStringLiteral("table_patient"),
                                          QStringLiteral("PatientNumber='%1' AND PatientName='王新改'").arg(number)),
            1);
        QVERIFY(current->GetCurrentRecord());
    }

    // Current patient on a patient changed elsewhere since it was made current: the window shows
    // the patient as stored, and OK stores the field typed here onto it; what another workstation
    // stored in a field not changed here stays, in the database and in the patient held here.
    void currentPatientKeepsWhatOthersStored_data() { AddPatientChangeCases(); }
    void currentPatientKeepsWhatOthersStored()
    {
        QFETCH(QString, elsewhereColumn);
        QFETCH(QString, elsewhere);
        QFETCH(QString, typedColumn);
        QFETCH(QString, typed);
        QFETCH(QString, contactInfo);
        QFETCH(QString, remark);
        CPatientExData *current = m_fixture->context().GetCurrentPatient();
        QVERIFY(current);
        const QString number = current->PatientNumber;
        Ctable_patient loaded = *current;
        loaded.ContactInfo = QStringLiteral("13600000000");
        loaded.Remark = QString();
        QVERIFY(m_fixture->context().UpdatePatient(number, loaded));
        QVERIFY(m_fixture->folder().execute(
            QStringLiteral("UPDATE table_patient SET %1 = ? WHERE PatientNumber = ?").arg(elsewhereColumn),
            {elsewhere, number}));

        QString shown;
        WhenModalShown<CPatientInfoDlg>([&](CPatientInfoDlg *dialog) {
            shown = FindControl<CMultiLineEdit>(dialog, PatientTextControl(elsewhereColumn))->GetText();
            FindControl<CMultiLineEdit>(dialog, PatientTextControl(typedColumn))->setPlainText(typed);
            dialog->accept();
        });
        m_fixture->module().OnCommand(kCurrentPatientCommand);
        QCOMPARE(m_fixture->messages().Texts(), QStringList());
        Ctable_patient stored;
        QVERIFY(LoadPatientRow(number, &stored));
        QCOMPARE(stored.ContactInfo, contactInfo);
        QCOMPARE(stored.Remark, remark);
        QCOMPARE(shown, elsewhere);
        QCOMPARE(current->ContactInfo, contactInfo);
        QCOMPARE(current->Remark, remark);
        const CPatientStore &patients = m_fixture->context().GetListCache().GetPatients();
        QCOMPARE(patients.Text(CPatientStore::ContactInfo, patients.Find(number)), contactInfo);
        QCOMPARE(patients.Text(CPatientStore::Remark, patients.Find(number)), remark);
    }

    // A patient that cannot be read as the window is to open is said so, with the busy hint, and
    // the window does not open, so nothing is written over what was not shown.
    void currentPatientNotReadIsTold()
    {
        bool opened = false;
        WhenModalShown<CPatientInfoDlg>([&opened](CPatientInfoDlg *dialog) {
            opened = true;
            dialog->reject();
        });
        {
            testdb::OtherConnection other(m_fixture->folder().databasePath());
            QVERIFY(other.Lock());
            m_fixture->module().OnCommand(kCurrentPatientCommand);
        }
        QCOMPARE(m_fixture->messages().Texts(), QStringList{kPatientNotReadText + u'\n' + kDatabaseBusyText});
        QCOMPARE(m_fixture->messages().requests.first().caption, kHintCaption);
        QVERIFY(!opened);
    }

    // The settings dialog; what it writes is what the next reader sees.
    void systemSettings()
    {
        WhenModalShown<CSystemConfigDlg>([](CSystemConfigDlg *dialog) {
            FindControl<QLineEdit>(dialog, "IDC_HOSPITAL_NAME")->setText(QStringLiteral("第一医院"));
            FindControl<QPushButton>(dialog, "IDOK")->click();
        });
        m_fixture->module().OnCommand(kSystemSettingsCommand);
        QCOMPARE(m_fixture->context().GetConfig().GetString(kSystemSection, kHospitalNameKey),
                 QStringLiteral("第一医院"));
    }
};

QTEST_MAIN(TestAssessmentCommands)
#include "tst_core_assessmentcommands.moc"
