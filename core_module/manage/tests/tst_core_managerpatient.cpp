/*
 * Drives the patient management dialog through its result list, patient panel and save button,
 * then checks the recorded messages, the database row, the cached patient and the panel. One
 * fixture with patients P1 and P2 serves the whole run, so what a case stores is still there for
 * the cases after it. Answers to questions are queued before the step that asks, since the
 * question is raised and answered while that step runs. Changes by others are made with SQL
 * straight on the database.
 */
#include "common/MultiLineEdit.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/PatientExData.h"
#include "core_module/manage/ManagerPatientDlg.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/testsupport/PatientChanges.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/PatientInfoDlgImp.h"
#include "core_module/widgets/PatientListModel.h"
#include "core_module/widgets/SelectPatientDlgImp.h"
#include "db_adapter/tests/TestDatabase.h"
#include "tests/widgets/FindControl.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace core;

namespace {

// Replaces the selection by one whole row, through the selection model instead of a mouse click.
// The dialog has reacted by the time this returns, so checks can follow at once. Row 0 is P1 and
// row 1 is P2.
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

// QLineEdit::setText() emits textChanged but not textEdited and resets the line edit's own
// modified flag, so the check shows that the panel notices the change by itself. A failed QVERIFY
// leaves just this helper; the case is marked failed but runs on.
void Edit(CManagerPatientDlg &dialog, const QString &name)
{
    NameEdit(dialog)->setText(name);
    QVERIFY(dialog.GetPatientPanel()->IsModified());
}

CMultiLineEdit *TextEdit(CManagerPatientDlg &dialog, const char *name)
{
    return FindControl<CMultiLineEdit>(dialog.GetPatientPanel(), name);
}

// A row that cannot be loaded gives a null string, which compares equal to an empty name.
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

// Qt Test runs the cases in the order they are declared, and that order counts: the first expects
// P1 to be 甲 and the second P2 to be 乙, and both leave other names behind. Later cases read the
// stored names first or set the columns they need.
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

    // Runs before each case and each data row, so the exact message lists compared below hold just
    // what that run caused.
    void init() { m_fixture->messages().Clear(); }

    // "保存" writes the changes without asking; the result row shows them.
    void savesTheChosenPatient()
    {
        CManagerPatientDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("病人资料管理"));
        SelectRow(dialog, 0);
        QCOMPARE(NameEdit(dialog)->text(), QStringLiteral("甲"));
        // The apostrophe, the SQL comment mark and the backslash must come back unchanged; pasted
        // into a statement as they are, the apostrophe alone would end the text early.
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
        // Shown first so that the isVisible() check at the end tells something: a dialog that was
        // not shown would pass it as well.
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
        // Refuses updates but not reads, so patients can still be loaded while saves fail. The
        // trigger is part of the database and holds until it is dropped below.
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
        // The list grows over the case: the failure from the button, the question on leaving P1,
        // then the failure of the save that Yes asked for.
        QCOMPARE(m_fixture->messages().Texts(),
                 (QStringList{QStringLiteral("保存失败"), QStringLiteral("是否保存修改"), QStringLiteral("保存失败")}));
        QCOMPARE(NameEdit(dialog)->text(), QStringLiteral("保留"));

        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog.reject();
        QVERIFY(dialog.isVisible());
        QCOMPARE(StoredName(QStringLiteral("P1")), before);

        // With the trigger gone, the same dialog saves on the next Yes: the typed name has
        // outlasted three failed saves, by the button, by the row change and by closing.
        QVERIFY(m_fixture->folder().execute(QStringLiteral("DROP TRIGGER refuse")));
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog.reject();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(StoredName(QStringLiteral("P1")), QStringLiteral("保留"));
    }

    // A patient changed elsewhere after it was chosen: "保存" stores the field typed here onto the
    // patient as stored; what another workstation stored in a field not changed here stays, in
    // the database, in the cached patient and in the panel.
    void saveKeepsWhatOthersStored_data() { AddPatientChangeCases(); }
    void saveKeepsWhatOthersStored()
    {
        QFETCH(QString, elsewhereColumn);
        QFETCH(QString, elsewhere);
        QFETCH(QString, typedColumn);
        QFETCH(QString, typed);
        QFETCH(QString, contactInfo);
        QFETCH(QString, remark);
        const QString number = QStringLiteral("P2");
        // The data rows share P2, so both columns are set to known values before the dialog reads
        // them.
        QVERIFY(m_fixture->folder().execute(
            QStringLiteral("UPDATE table_patient SET ContactInfo = '13600000000', Remark = '' WHERE PatientNumber = ?"),
            {number}));
        CManagerPatientDlg dialog;
        SelectRow(dialog, 1);
        QCOMPARE(TextEdit(dialog, "IDC_CONTACT_INFO")->GetText(), QStringLiteral("13600000000"));
        // The column name goes in with arg() because SQL parameters stand for values, not names.
        // This has to follow the selection above, or the panel would already show the other
        // workstation's value.
        QVERIFY(m_fixture->folder().execute(
            QStringLiteral("UPDATE table_patient SET %1 = ? WHERE PatientNumber = ?").arg(elsewhereColumn),
            {elsewhere, number}));
        TextEdit(dialog, PatientTextControl(typedColumn))->setPlainText(typed);
        Save(dialog);
        QCOMPARE(m_fixture->messages().Texts(), QStringList());
        Ctable_patient stored;
        QVERIFY(LoadPatientRow(number, &stored));
        QCOMPARE(stored.ContactInfo, contactInfo);
        QCOMPARE(stored.Remark, remark);
        const CPatientStore &patients = m_fixture->context().GetListCache().GetPatients();
        QCOMPARE(patients.Text(CPatientStore::ContactInfo, patients.Find(number)), contactInfo);
        QCOMPARE(patients.Text(CPatientStore::Remark, patients.Find(number)), remark);
        QCOMPARE(TextEdit(dialog, "IDC_CONTACT_INFO")->GetText(), contactInfo);
        QCOMPARE(TextEdit(dialog, "IDC_REMARK")->GetText(), remark);
        QVERIFY(!dialog.GetPatientPanel()->IsModified());
    }

    // The panel edits the year of the birth day: a save that leaves the year as shown keeps the
    // stored day; another year chosen is stored as its first of January.
    void birthDayKeepsItsDayWithinTheYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("birthDay");
        QTest::newRow("year as shown") << 1980 << QDate(1980, 5, 6);
        QTest::newRow("another year") << 1981 << QDate(1981, 1, 1);
    }
    void birthDayKeepsItsDayWithinTheYear()
    {
        QFETCH(int, year);
        QFETCH(QDate, birthDay);
        const QString number = QStringLiteral("P1");
        QVERIFY(m_fixture->folder().execute(
            QStringLiteral("UPDATE table_patient SET BirthDay = '1980-05-06 00:00:00' WHERE PatientNumber = ?"),
            {number}));
        CManagerPatientDlg dialog;
        SelectRow(dialog, 0);
        auto *years = FindControl<QComboBox>(dialog.GetPatientPanel(), "IDC_BIRTH_YEAR");
        // findData() looks the year up by the entry's data, not its text, and gives -1 if there is
        // none. For 1980 the entry found is already the current one, so nothing changes.
        years->setCurrentIndex(years->findData(year));
        // Gives the save something to write in the data row where the year stays the same.
        TextEdit(dialog, "IDC_REMARK")->setPlainText(QStringLiteral("生日"));
        Save(dialog);
        QCOMPARE(m_fixture->messages().Texts(), QStringList());
        Ctable_patient stored;
        QVERIFY(LoadPatientRow(number, &stored));
        QCOMPARE(DateTimeFromFileTime(stored.BirthDay).date(), birthDay);
        QCOMPARE(stored.Remark, QStringLiteral("生日"));
    }

    // A patient that cannot be read when chosen is said so, with the busy hint, and is neither
    // shown nor written: the panel is emptied and disabled, "保存" writes nothing. Once it can be
    // read, choosing it shows it again.
    void patientNotReadIsNeitherShownNorWritten()
    {
        const QString first = StoredName(QStringLiteral("P1"));
        const QString second = StoredName(QStringLiteral("P2"));
        CManagerPatientDlg dialog;
        SelectRow(dialog, 0);
        {
            // The lock lasts for this block: P1 is chosen before it, P2 within it, and the names
            // are read from the database after it.
            testdb::OtherConnection other(m_fixture->folder().databasePath());
            QVERIFY(other.Lock());
            SelectRow(dialog, 1);
        }
        QCOMPARE(m_fixture->messages().Texts(), QStringList{kPatientNotReadText + u'\n' + kDatabaseBusyText});
        QCOMPARE(m_fixture->messages().requests.first().caption, kHintCaption);
        QVERIFY(!dialog.GetPatientPanel()->isEnabled());
        QVERIFY(NameEdit(dialog)->text() != first);
        QVERIFY(NameEdit(dialog)->text() != second);
        // setText() works on a disabled line edit too, so there is text that a save could write.
        // Edit() is not used because it also demands that the panel counts as modified.
        NameEdit(dialog)->setText(QStringLiteral("不存"));
        Save(dialog);
        QCOMPARE(StoredName(QStringLiteral("P1")), first);
        QCOMPARE(StoredName(QStringLiteral("P2")), second);

        m_fixture->messages().Clear();
        SelectRow(dialog, 0);
        QVERIFY(dialog.GetPatientPanel()->isEnabled());
        QCOMPARE(NameEdit(dialog)->text(), first);
    }

private:
    std::unique_ptr<DialogFixture> m_fixture;
};

QTEST_MAIN(TestManagerPatient)
#include "tst_core_managerpatient.moc"
