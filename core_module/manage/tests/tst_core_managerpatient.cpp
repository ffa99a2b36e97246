#include "core_module/data/PatientExData.h"
#include "core_module/manage/ManagerPatientDlg.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/widgets/PatientInfoDlgImp.h"
#include "core_module/widgets/PatientListModel.h"
#include "core_module/widgets/SelectPatientDlgImp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace core;

namespace {

void SelectRow(CManagerPatientDlg &dialog, int row)
{
    auto *list = dialog.GetSearchPanel()->findChild<QTableView *>(QStringLiteral("IDC_RESULT_LIST"));
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QLineEdit *NameEdit(CManagerPatientDlg &dialog)
{
    return dialog.GetPatientPanel()->findChild<QLineEdit *>(QStringLiteral("IDC_PATIENT_NAME"));
}

void Edit(CManagerPatientDlg &dialog, const QString &name)
{
    NameEdit(dialog)->setText(name);
    QVERIFY(dialog.GetPatientPanel()->IsModified());
}

QString StoredName(const QString &number)
{
    Ctable_patient row;
    return LoadPatientRow(number, &row) ? row.PatientName : QString();
}

void Save(CManagerPatientDlg &dialog)
{
    dialog.findChild<QPushButton *>(QStringLiteral("IDC_MANAGER_PATIENT_SAVE"))->click();
}

} // namespace

class TestManagerPatient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>(false);
        QVERIFY(m_fixture->isValid());
        for (const auto &[number, name] : {std::pair{"P1", "甲"}, std::pair{"P2", "乙"}}) {
            Ctable_patient row;
            row.PatientNumber = QString::fromUtf8(number);
            row.PatientName = QString::fromUtf8(name);
            QVERIFY(m_fixture->context().AddPatient(row));
        }
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void init() { m_fixture->messages().Clear(); }

    // "保存" writes the changes without asking; the result row shows them.
    void savesTheChosenPatient()
    {
        CManagerPatientDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("病人资料管理"));
        SelectRow(dialog, 0);
        QCOMPARE(NameEdit(dialog)->text(), QStringLiteral("甲"));
        const QString name = QStringLiteral("甲's -- \\ 改");
        Edit(dialog, name);
        Save(dialog);
        QVERIFY(m_fixture->messages().requests.isEmpty());
        QCOMPARE(StoredName(QStringLiteral("P1")), name);
        QCOMPARE(dialog.GetSearchPanel()->GetResults()->index(0, 1).data().toString(), name);
        QCOMPARE(NameEdit(dialog)->text(), name);
        QVERIFY(!dialog.GetPatientPanel()->IsModified());
    }

    // Leaving a changed patient asks; No discards, Yes saves. Closing asks once.
    void leavingAChangedPatientAsks()
    {
        CManagerPatientDlg dialog;
        dialog.show();
        SelectRow(dialog, 0);
        const QString before = StoredName(QStringLiteral("P1"));
        Edit(dialog, QStringLiteral("不要"));
        m_fixture->messages().queued = {QMessageBox::No};
        SelectRow(dialog, 1);
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("是否保存修改")});
        QCOMPARE(m_fixture->messages().requests.first().caption, QStringLiteral("操作确认"));
        QCOMPARE(StoredName(QStringLiteral("P1")), before);
        QCOMPARE(NameEdit(dialog)->text(), QStringLiteral("乙"));

        Edit(dialog, QStringLiteral("乙改"));
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog.reject();
        QCOMPARE(m_fixture->messages().Texts().size(), 2);
        QCOMPARE(StoredName(QStringLiteral("P2")), QStringLiteral("乙改"));
        QVERIFY(!dialog.isVisible());
    }

    // A failed save says so and keeps the edits unsaved: leaving the patient asks again and a
    // second failure keeps it in the panel; closing with a failed save keeps the dialog open.
    void failedSaveKeepsTheEdits()
    {
        QVERIFY(m_fixture->folder().execute(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON table_patient BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        CManagerPatientDlg dialog;
        dialog.show();
        SelectRow(dialog, 0);
        const QString before = StoredName(QStringLiteral("P1"));
        Edit(dialog, QStringLiteral("保留"));
        Save(dialog);
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("保存失败")});
        QCOMPARE(m_fixture->messages().requests.first().caption, QStringLiteral("操作提示"));

        m_fixture->messages().queued = {QMessageBox::Yes};
        SelectRow(dialog, 1);
        QCOMPARE(m_fixture->messages().Texts(),
                 (QStringList{QStringLiteral("保存失败"), QStringLiteral("是否保存修改"), QStringLiteral("保存失败")}));
        QCOMPARE(NameEdit(dialog)->text(), QStringLiteral("保留"));

        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog.reject();
        QVERIFY(dialog.isVisible());
        QCOMPARE(StoredName(QStringLiteral("P1")), before);

        QVERIFY(m_fixture->folder().execute(QStringLiteral("DROP TRIGGER refuse")));
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog.reject();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(StoredName(QStringLiteral("P1")), QStringLiteral("保留"));
    }

private:
    std::unique_ptr<DialogFixture> m_fixture;
};

QTEST_MAIN(TestManagerPatient)
#include "tst_core_managerpatient.moc"
