/*
 * Drives the query dialog through its named child widgets, as a user would, against a database
 * holding one patient with three records and one with none. Two of the tests hash the database
 * file before and after to show that querying leaves it unchanged. The fixture is shared:
 * initTestCase leaves P1 current on its first record, and the tests count on finding it so.
 */
#include "core_module/analysis/AnalyseRecordDlg.h"
#include "core_module/data/DataContext.h"
#include "core_module/query/QueryRecordDlg.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/widgets/RecordInfoDlgImp.h"
#include "core_module/widgets/SelectPatientDlgImp.h"
#include "tests/widgets/KeyFields.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace core;

namespace {

// Takes the bytes of the whole file, so that the comparison does not depend on a choice of tables.
QByteArray DatabaseHash(const CoreProgramFolder &folder)
{
    QFile file(folder.databasePath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Chooses the result row of the patient with that number in the dialog's search panel.
void ChoosePatient(CQueryRecordDlg &dialog, const QString &number)
{
    auto *list = dialog.GetSearchPanel()->findChild<QTableView *>(QStringLiteral("IDC_RESULT_LIST"));
    // Only the first column is searched, and the exact match keeps "P1" from finding a longer
    // number that begins with it.
    const auto found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, number, 1, Qt::MatchExactly);
    // A failure here marks the test as failed but leaves only this helper; the calling test runs
    // on.
    QVERIFY(!found.isEmpty());
    list->selectionModel()->select(found.first(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Searched within the record panel, so that a widget of the same name elsewhere in the dialog
// could not be returned.
QComboBox *RecordNames(CQueryRecordDlg &dialog)
{
    return dialog.GetRecordPanel()->findChild<QComboBox *>(QStringLiteral("IDC_RECORD_NAME"));
}

QLabel *Hint(CQueryRecordDlg &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("IDC_QUERY_HINT"));
}

} // namespace

// One database serves all the tests, so a test that wrote to it would change what the later ones
// find.
class TestQueryRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>();
        QVERIFY(m_fixture->isValid());
        // P1 with three records, the first of them current and answered; P2 without records.
        QVERIFY(m_fixture->addCurrentPatient(QStringLiteral("P1"), QStringLiteral("张三"), QStringLiteral("初诊")));
        CPatientExData *current = m_fixture->context().GetCurrentPatient();
        for (const QString &name : {QStringLiteral("复诊"), QStringLiteral("三诊")}) {
            QVERIFY(current->SetCurrentRecord(name, true, true));
            // Each record gets a diagnosis made from its own name, which lets the tests tell from
            // the text which record they have. No save follows: making another record current
            // stores the one being left, the last of them when 初诊 becomes current below.
            current->GetCurrentRecord()->SetDiagnosis(name + QStringLiteral("的诊断"));
        }
        // Goes back to the first record, so that the one being worked on differs from the newest,
        // which the query shows first.
        QVERIFY(current->SetCurrentRecord(QStringLiteral("初诊"), false, false));
        // showsRecordsWithoutWriting reads this answer back at its end.
        QVERIFY(current->SetAnswer(QStringLiteral("{T}"), QStringLiteral("{O}")));
        QVERIFY(current->SaveAnswerSheets());
        Ctable_patient other;
        other.PatientNumber = QStringLiteral("P2");
        other.PatientName = QStringLiteral("李四");
        // Added without being made current, so P1 stays the patient being worked on.
        QVERIFY(m_fixture->context().AddPatient(other));
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void cleanup() { CancelModalAnswers(); }

    // Choosing a patient lists its records and shows the last; choosing another record shows it;
    // a patient without records shows an empty record and no hint. The database is not written
    // and the assessment being worked on stays as it was.
    void showsRecordsWithoutWriting()
    {
        // Taken before the dialog exists, so that a write while it is being built would show too.
        const QByteArray before = DatabaseHash(m_fixture->folder());
        CQueryRecordDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("病历查询"));
        QVERIFY(!Hint(dialog)->isEnabled());

        ChoosePatient(dialog, QStringLiteral("P1"));
        // The records come in the order they were made (not by name); the newest is shown.
        QCOMPARE(RecordNames(dialog)->count(), 3);
        QCOMPARE(RecordNames(dialog)->itemText(0), QStringLiteral("初诊"));
        QCOMPARE(RecordNames(dialog)->itemText(1), QStringLiteral("复诊"));
        // Three names give index 2, the last.
        QCOMPARE(RecordNames(dialog)->currentIndex(), 2);
        QCOMPARE(RecordNames(dialog)->currentText(), QStringLiteral("三诊"));
        QCOMPARE(Hint(dialog)->text(), QStringLiteral("如需查看病人\"张三\"的\"三诊\"详单请点击查看按钮."));
        QVERIFY(Hint(dialog)->isEnabled());
        QCOMPARE(dialog.GetQueriedPatient().GetCurrentRecord()->GetDiagnosis(), QStringLiteral("三诊的诊断"));

        // The user picks another name from the list.
        const int other = RecordNames(dialog)->findText(QStringLiteral("复诊"));
        RecordNames(dialog)->setCurrentIndex(other);
        // A combo box emits activated only for a choice by the user, not for setCurrentIndex, so
        // the test emits it itself.
        emit RecordNames(dialog)->activated(other);
        QCOMPARE(Hint(dialog)->text(), QStringLiteral("如需查看病人\"张三\"的\"复诊\"详单请点击查看按钮."));
        // Shows that the queried patient has changed its record too, not just the hint its text.
        QCOMPARE(dialog.GetQueriedPatient().GetCurrentRecord()->GetDiagnosis(), QStringLiteral("复诊的诊断"));

        // Chosen after P1, so that names or a hint left over from that patient would be noticed.
        ChoosePatient(dialog, QStringLiteral("P2"));
        QCOMPARE(RecordNames(dialog)->count(), 0);
        QVERIFY(Hint(dialog)->text().isEmpty());
        QVERIFY(!Hint(dialog)->isEnabled());
        QVERIFY(!dialog.GetQueriedPatient().GetCurrentRecord());

        QCOMPARE(DatabaseHash(m_fixture->folder()), before);
        // This is the context's patient, a different object from the dialog's: it must still be on
        // 初诊 although the query has gone through 三诊 and 复诊.
        CPatientExData *current = m_fixture->context().GetCurrentPatient();
        QCOMPARE(current->PatientNumber, QStringLiteral("P1"));
        QCOMPARE(current->GetCurrentRecord()->RecordName, QStringLiteral("初诊"));
        QCOMPARE(current->GetAnswer(QStringLiteral("{T}")), QStringLiteral("{O}"));
    }

    // "查看" opens the shown record's analysis read-only; without a record it does nothing.
    void viewOpensTheAnalysisReadOnly()
    {
        const QByteArray before = DatabaseHash(m_fixture->folder());
        CQueryRecordDlg dialog;
        auto *view = dialog.findChild<QPushButton *>(QStringLiteral("IDC_QUERY_VIEW"));
        QString title;
        int mode = -1;
        QString diagnosis;
        // Registered once for both clicks. The first must open nothing, which the empty title
        // proves, and the second is answered by this handler. The values are copied out because
        // the analysis dialog is a local of OnView and is gone when click() returns.
        WhenModalShown<CAnalyseRecordDlg>([&](CAnalyseRecordDlg *analysis) {
            title = analysis->windowTitle();
            mode = analysis->GetMode();
            diagnosis = analysis->GetPatient()->GetCurrentRecord()->GetDiagnosis();
            analysis->reject();
        });
        view->click(); // no record yet: nothing
        QVERIFY(title.isEmpty());
        ChoosePatient(dialog, QStringLiteral("P1"));
        view->click();
        QCOMPARE(title, QStringLiteral("查看结果"));
        QCOMPARE(mode, int(CAnalyseRecordDlg::ViewMode));
        QCOMPARE(diagnosis, QStringLiteral("三诊的诊断"));
        QCOMPARE(DatabaseHash(m_fixture->folder()), before);
    }

    // Escape closes the query from every field of both panels and of the bottom band; Enter
    // leaves it open.
    void escapeClosesFromEveryField()
    {
        CQueryRecordDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ChoosePatient(dialog, QStringLiteral("P1"));
        const QList<QWidget *> fields = TabFields(&dialog);
        const QStringList kinds = FieldKinds(fields);
        // Makes sure that the list holds fields of every kind expected; with an empty list the
        // loop below would pass without pressing a key.
        for (const char *kind : {"QLineEdit", "QCheckBox", "QTableView", "QComboBox", "CMultiLineEdit", "QPushButton"})
            QVERIFY2(kinds.contains(QString::fromLatin1(kind)), kind);
        for (QWidget *field : fields) {
            // Escape has hidden the dialog on the pass before, so it is shown and made active
            // again for each field.
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // Return is the main key and Enter the one on the number pad; both come before Escape,
            // while the dialog must still be open. The field's name is the failure message, as the
            // loop covers many fields.
            QVERIFY2(PressInField(field, Qt::Key_Return), FieldName(field));
            QVERIFY2(PressInField(field, Qt::Key_Enter), FieldName(field));
            QVERIFY2(dialog.isVisible(), FieldName(field));
            QVERIFY2(PressInField(field, Qt::Key_Escape), FieldName(field));
            QVERIFY2(!dialog.isVisible(), FieldName(field));
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
    }

private:
    std::unique_ptr<DialogFixture> m_fixture;
};

QTEST_MAIN(TestQueryRecord)
#include "tst_core_queryrecord.moc"
