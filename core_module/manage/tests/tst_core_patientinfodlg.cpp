/*
 * Checks the patient dialog by pressing its buttons and resizing it. Whether the panel was read is
 * seen from the career names in the list cache: OK adds the patient's career to them, Cancel does
 * not. The cases share one fixture and so one cache, which is why each of the two uses a career of
 * its own.
 */
#include "core_module/manage/PatientInfoDlg.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/widgets/PatientInfoDlgImp.h"
#include "tests/widgets/FindControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace core;

namespace {

Ctable_patient Patient()
{
    Ctable_patient patient;
    patient.PatientNumber = QStringLiteral("2024010100007");
    patient.PatientName = QStringLiteral("赵六");
    patient.sex = 1;
    patient.Career = QStringLiteral("工人");
    return patient;
}

} // namespace

// The patient dialog reads its panel on "确定" only, and keeps the panel over its whole width
// above the buttons.
class TestPatientInfoDlg : public QObject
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

    void okReadsThePanel()
    {
        CPatientInfoDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("病人信息"));
        dialog.GetPanel().SetPatient(Patient());
        dialog.show();
        FindControl<QLineEdit>(&dialog, "IDC_PATIENT_NAME")->setText(QStringLiteral("赵六一"));
        FindControl<QPushButton>(&dialog, "IDOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // This check has to come before GetPatient() below, which reads the panel itself and could
        // hide that OK had not done so.
        QStringList careers;
        m_fixture->context().GetListCache().GetCareerNames(careers);
        QVERIFY(careers.contains(QStringLiteral("工人")));
        Ctable_patient read;
        dialog.GetPanel().GetPatient(read);
        QCOMPARE(read.PatientName, QStringLiteral("赵六一"));
        QCOMPARE(read.PatientNumber, QStringLiteral("2024010100007"));
    }

    void cancelReadsNothing()
    {
        CPatientInfoDlg dialog;
        Ctable_patient patient = Patient();
        // 工人 may already be in the shared cache from the case before, so it could not show that
        // Cancel read nothing.
        patient.Career = QStringLiteral("农民");
        dialog.GetPanel().SetPatient(patient);
        dialog.show();
        FindControl<QPushButton>(&dialog, "IDCANCEL")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QStringList careers;
        m_fixture->context().GetListCache().GetCareerNames(careers);
        QVERIFY(!careers.contains(QStringLiteral("农民")));
    }

    void panelFillsTheDialog()
    {
        CPatientInfoDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *ok = FindControl<QPushButton>(&dialog, "IDOK");
        for (const QSize size : {QSize(500, 400), QSize(800, 600)}) {
            dialog.resize(size);
            // Retried while events are processed, as the layout may follow the resize later.
            QTRY_COMPARE(dialog.GetPanel().width(), dialog.width());
            QCOMPARE(dialog.GetPanel().pos(), QPoint(0, 0));
            // The button may sit inside another widget, so its top edge is mapped to the dialog's
            // coordinates before it is compared with the panel's bottom.
            QVERIFY(dialog.GetPanel().geometry().bottom() < ok->mapTo(&dialog, QPoint(0, 0)).y());
            QVERIFY(dialog.height() - dialog.GetPanel().height() < 3 * ok->height());
        }
    }
};

QTEST_MAIN(TestPatientInfoDlg)
#include "tst_core_patientinfodlg.moc"
