// The analysis dialog on records of the sample scales PHQ-9 and GAD-7: what each page shows, the
// per-scale texts, submitting, view mode, the topic tips, and the faults it must not have (a
// failed submit reported as success or half written, a rename over another record, Enter closing
// the dialog, a text stored under the wrong scale).

#include "common/MultiLineEdit.h"
#include "core_module/analysis/AnalyseRecordDlg.h"
#include "core_module/analysis/AnalyseRecordScalesDlg.h"
#include "core_module/analysis/TipControlBase.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/tests/IndexItems.h"
#include "core_module/data/tests/SampleScales.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/testsupport/TreeItems.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "core_module/widgets/RecordInfoDlgImp.h"
#include "db_adapter/tests/TestDatabase.h"
#include "interfaces/IOstrel.h"
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"
#include "tests/support/PdfFiles.h"
#include "tests/widgets/FindControl.h"
#include "tests/widgets/KeyFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <memory>

using namespace core;

namespace {

const QString kSubmitQuestion = QStringLiteral("要提交分析结果点击是,否则点取消.提交后不可更改");
const QString kSubmitted = QStringLiteral("提交成功.");

// Chosen option positions: PHQ-9 scores 12 (中度抑郁); GAD-7 answered on its first three topics.
const QList<int> kPhqAnswers{1, 2, 1, 2, 1, 2, 1, 2, 0};
// Three answers for seven topics: the other four stay unanswered. The positions equal the options'
// scores here, so the scale scores 3 + 0 + 1 = 4.
const QList<int> kGadAnswers{3, 0, 1};
// Both %1 are replaced by the same name. Each of the two lines ends in a line feed, so a text box
// shows this as two lines and an empty third one.
const QString kPhqSummary = QStringLiteral("%1 得分:12\n%1:中度抑郁\n").arg(kPhq9Name);

// Chooses the option at each given position for the scale's topics, in order.
bool Answer(CMedicalRecord *record, const QString &scaleId, const QList<int> &positions)
{
    // The scale is opened only to look up ids and is released on return; the topics come from its
    // tree and are used only while it is alive.
    std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(IndexItemOf(scaleId)));
    if (!scale)
        return false;
    const QList<CNodeData *> topics = CollectTopics(scale.get());
    // The loop runs over the positions, not the topics, so a short list answers the first topics
    // and leaves the rest as they are. The list must not be longer than the scale has topics, and
    // a position must name an existing option.
    for (int i = 0; i < positions.size(); ++i) {
        auto *topic = static_cast<CTopicNode *>(topics[i]);
        record->SetAnswer(topic->GetId(), topic->GetOption(positions[i])->GetId());
    }
    record->SetAnswer(scale->GetId(), QStringLiteral("1"));
    return true;
}

// Gives null for a scale that has no item in the tree, which tests use to show that a scale is not
// listed. Select needs an id that is in the tree.
QTreeWidgetItem *TreeItem(CAnalyseRecordDlg &dialog, const QString &id)
{
    return TreeItemOf(dialog.GetScalesPage()->GetScaleTree(), id);
}

void Select(CAnalyseRecordDlg &dialog, const QString &id)
{
    // Changing the current item drives the page as a click would: in analysis mode the text typed
    // for the scale being left goes into the record, then the new scale's topics and text are
    // shown.
    dialog.GetScalesPage()->GetScaleTree()->setCurrentItem(TreeItem(dialog, id));
}

QString Cell(CAnalyseRecordDlg &dialog, int row, int column)
{
    const QTableWidgetItem *item = dialog.GetScalesPage()->GetTopicList()->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

CMultiLineEdit *ResultBox(CAnalyseRecordDlg &dialog)
{
    return dialog.GetScalesPage()->GetResultEdit();
}

template <class Control>
Control *RecordControl(CAnalyseRecordDlg &dialog, const char *name)
{
    // Controls are found by object name, which is the name of their id, such as "IDC_DOCTOR".
    return FindControl<Control>(dialog.GetRecordPage(), name);
}

// Puts a text in place of what a field holds, as typing over it does.
void Retype(QComboBox *box, const QString &text)
{
    // Inserting over the selection keeps the field's modified flag and undo history as an edit
    // leaves them; QLineEdit::setText would clear both.
    box->lineEdit()->selectAll();
    box->lineEdit()->insert(text);
}

void Retype(CMultiLineEdit *edit, const QString &text)
{
    // As for the combo box, the insertion counts as an edit of the existing document, whereas
    // setting the whole text would start it afresh.
    edit->selectAll();
    edit->insertPlainText(text);
}

// The print preview that is showing, if any.
QWidget *ShownPreviewFrame()
{
    // A preview owned by the dialog is still a window of its own, so it is listed among the
    // top-level widgets. Visibility is checked as well because a closed window can still exist.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("PrintPreViewFrame") && window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

// All tests share one fixture and thus one database, which is not emptied between them. A test
// therefore works on its own new patient, and cleanup removes what would otherwise reach the next
// test: messages, waiting answers and the failing trigger.
class TestAnalysis : public QObject
{
    Q_OBJECT
    std::unique_ptr<DialogFixture> m_fixture;
    // Counts up over the whole run, so that no two patients share a number and a test's row counts
    // by patient number see only its own records.
    int m_patients = 0;

    // A new current patient whose current record holds PHQ-9 and GAD-7, answered, stored.
    CPatientExData *NewPatient(const QString &recordName = QStringLiteral("初次评测"))
    {
        // The counter is padded to five digits: the first patient's number ends in 00001, the
        // second's in 00002.
        const QString number = QStringLiteral("20261217%1").arg(++m_patients, 5, 10, QLatin1Char('0'));
        if (!m_fixture->addCurrentPatient(number, QStringLiteral("张三"), recordName))
            return nullptr;
        CPatientExData *patient = m_fixture->context().GetCurrentPatient();
        CMedicalRecord *record = patient->GetCurrentRecord();
        record->AddScale(kPhq9);
        record->AddScale(kGad7);
        // Save comes last, so both answered scales are stored and the record starts without
        // unsaved answers. A scale that does not open or a failed save gives null, which callers
        // check before going on.
        if (!Answer(record, kPhq9, kPhqAnswers) || !Answer(record, kGad7, kGadAnswers) || !record->Save())
            return nullptr;
        return patient;
    }

    // Sets the patient, then the mode, then shows the dialog; null if the patient is refused. The
    // dialog works on the caller's patient object, which must outlive it, and a submit changes
    // that object's current record.
    std::unique_ptr<CAnalyseRecordDlg> Open(CPatientExData *patient, int mode = CAnalyseRecordDlg::AnalysisMode)
    {
        auto dialog = std::make_unique<CAnalyseRecordDlg>();
        if (!dialog->SetPatient(patient))
            return nullptr;
        dialog->SetMode(mode);
        dialog->show();
        return dialog;
    }

    QByteArray Stored(const QString &column, CPatientExData *patient, const QString &recordName)
    {
        // Returns the column's bytes rather than a decoded text, so comparing two results also
        // notices a change of encoding or layout.
        return m_fixture->folder().storedColumn(column, patient->PatientNumber, recordName);
    }

    // The patient and its record as stored, read afresh as after a restart.
    std::unique_ptr<CPatientExData> Reread(CPatientExData *patient, const QString &recordName)
    {
        // Loading into a new object keeps anything that exists only in the tested patient's memory
        // from passing as stored. The caller owns the result; it is null if the patient or the
        // record cannot be loaded.
        auto stored = std::make_unique<CPatientExData>();
        if (!LoadPatientWithRecords(patient->PatientNumber, stored.get())
            || !stored->SetCurrentRecord(recordName, false, true))
            return nullptr;
        return stored;
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>();
        QVERIFY(m_fixture->isValid());
        // Most tests build on these two scales, so a sample index without them stops the run here
        // instead of failing test by test.
        QVERIFY(IndexItemOf(kPhq9) && IndexItemOf(kGad7));
        QVERIFY(m_fixture->folder().folder().copyFromBuild(QString::fromLatin1(kOstrelLibraryName)));
    }

    void cleanup()
    {
        // Qt Test calls this after every test function and every data row, also after a failed
        // one, so a test may stop at any check without tidying up itself.
        m_fixture->messages().Clear();
        CancelModalAnswers();
        // Left in place, the trigger would make later tests' updates of the record table fail. It
        // goes before the table it counts in, and that table must go too, since the next row that
        // counts writes creates it anew.
        m_fixture->folder().execute(QStringLiteral("DROP TRIGGER IF EXISTS failing_write"));
        m_fixture->folder().execute(QStringLiteral("DROP TABLE IF EXISTS write_count"));
    }

    void refusesPatientWithoutRecord()
    {
        CAnalyseRecordDlg dialog;
        // Neither a null patient nor one without a current record is accepted, and a refused
        // patient is not kept: GetPatient stays null after both attempts.
        QVERIFY(!dialog.SetPatient(nullptr));
        CPatientExData noRecord;
        QVERIFY(!dialog.SetPatient(&noRecord));
        QCOMPARE(dialog.GetPatient(), nullptr);
    }

    void scalesPageShowsTopicsScoresAndSummary()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        auto dialog = Open(patient);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("分析总结"));
        QCOMPARE(dialog->GetTabs()->tabText(0), QStringLiteral("评测项目分析"));
        QCOMPARE(dialog->GetTabs()->tabText(1), QStringLiteral("评测总结"));
        QCOMPARE(dialog->GetTabs()->currentIndex(), 0);

        // The record's scales under the index's root and group, every box unchecked.
        CCheckTreeCtrl *tree = dialog->GetScalesPage()->GetScaleTree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("病人使用的量表"));
        // The root is current at first, so no scale is shown until one is selected.
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QVERIFY(TreeItem(*dialog, kPhq9) && TreeItem(*dialog, kGad7));
        // The record was given PHQ-9 and GAD-7 only; a scale outside the record gets no item.
        QVERIFY(!TreeItem(*dialog, kDass21));
        // The iterator visits the root and the groups as well as the scales, so a box ticked at
        // any level would be found.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            QCOMPARE(GetItemCheckState(*it), kUnchecked);

        Select(*dialog, kPhq9);
        CTipControlBase *list = dialog->GetScalesPage()->GetTopicList();
        QCOMPARE(list->rowCount(), 9);
        QCOMPARE(list->horizontalHeaderItem(2)->text(), QStringLiteral("内容"));
        // The columns are the topic's number, its score, its text and the chosen option's text.
        // The first answer is at position 1, hence score 1 and the second option.
        QCOMPARE(Cell(*dialog, 0, 0), QStringLiteral("1"));
        QCOMPARE(Cell(*dialog, 0, 1), QStringLiteral("1"));
        QCOMPARE(Cell(*dialog, 0, 2), QStringLiteral("做事时提不起劲或没有兴趣"));
        QCOMPARE(Cell(*dialog, 0, 3), QStringLiteral("好几天"));
        // Topic 2 was answered at position 2: score 2, and in the last column the third option.
        QCOMPARE(Cell(*dialog, 1, 1), QStringLiteral("2"));
        QCOMPARE(Cell(*dialog, 1, 3), QStringLiteral("一半以上的天数"));
        QCOMPARE(Cell(*dialog, 8, 0), QStringLiteral("9"));
        // The ninth topic was answered at position 0. Such an answer still shows its option,
        // unlike the unanswered topics of GAD-7 further down.
        QCOMPARE(Cell(*dialog, 8, 3), QStringLiteral("完全不会"));
        // The summary's bare line feeds: one line each.
        QCOMPARE(ResultBox(*dialog)->GetText(), kPhqSummary);
        // Two line feeds make three blocks, the last one empty.
        QCOMPARE(ResultBox(*dialog)->document()->blockCount(), 3);
        QCOMPARE(ResultBox(*dialog)->document()->firstBlock().text(), kPhq9Name + QStringLiteral(" 得分:12"));

        // GAD-7: unanswered topics show no score and no option.
        Select(*dialog, kGad7);
        QCOMPARE(list->rowCount(), 7);
        QCOMPARE(Cell(*dialog, 0, 1), QStringLiteral("3"));
        QCOMPARE(Cell(*dialog, 0, 3), QStringLiteral("几乎每天"));
        QCOMPARE(Cell(*dialog, 6, 1), QString());
        QCOMPARE(Cell(*dialog, 6, 3), QString());
        // The three answers add up to 3 + 0 + 1 = 4; the unanswered topics add nothing and do not
        // keep the summary from being made.
        QVERIFY(ResultBox(*dialog)->GetText().startsWith(QStringLiteral("GAD-7 广泛性焦虑障碍量表 得分:4\n")));

        // The record page shows the record.
        QCOMPARE(RecordControl<QComboBox>(*dialog, "IDC_RECORD_NAME")->currentText(), QStringLiteral("初次评测"));
    }

    void storedTextIsShownInsteadOfSummary()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        const QString stored = QStringLiteral("第一行\r\n第二行 \"引号\"");
        // The text is set in memory and not saved, so the dialog must show what the record object
        // holds even if the database has no such result.
        patient->GetCurrentRecord()->SetScaleResult(kPhq9, stored);
        auto dialog = Open(patient);
        Select(*dialog, kPhq9);
        // The carriage return and line feed count as one break, giving two blocks rather than
        // three.
        QCOMPARE(ResultBox(*dialog)->document()->blockCount(), 2);
        // The box must return the \r\n it was given, although its document keeps only blocks. The
        // summary in the test before comes back with bare line feeds, so the box may not settle on
        // one kind of line break for both.
        QCOMPARE(ResultBox(*dialog)->GetText(), stored);
        // Left unchanged, the text stays as it was held, line breaks and all.
        Select(*dialog, kGad7);
        QCOMPARE(patient->GetCurrentRecord()->GetScaleResult(kPhq9), stored);
    }

    void textsOfTwoScalesAreSubmittedAndReadBack()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        auto dialog = Open(patient);
        Select(*dialog, kPhq9);
        Retype(ResultBox(*dialog), QStringLiteral("抑郁中度"));
        // Moving to the other scale is what takes the PHQ-9 text into the record; the text typed
        // next has no such move after it.
        Select(*dialog, kGad7);
        Retype(ResultBox(*dialog), QStringLiteral("焦虑轻度"));
        // The shown scale's text is stored by the submit itself.
        m_fixture->messages().queued = {QMessageBox::Yes};
        // One answer is queued, for the question; the success message that follows needs none.
        dialog->OnSubmit();

        QCOMPARE(m_fixture->messages().Texts(), (QStringList{kSubmitQuestion, kSubmitted}));
        QCOMPARE(m_fixture->messages().requests[0].caption, QStringLiteral("操作确认"));
        QCOMPARE(m_fixture->messages().requests[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // With Cancel as the default button, pressing Enter on the question does not submit.
        QCOMPARE(m_fixture->messages().requests[0].defaultButton, QMessageBox::Cancel);
        QCOMPARE(m_fixture->messages().requests[1].caption, kPromptCaption);
        // A successful submit closes the dialog itself, with Accepted as its result; the tests of
        // failed submits expect it to stay open.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());

        auto stored = Reread(patient, QStringLiteral("初次评测"));
        QVERIFY(stored);
        QCOMPARE(stored->GetCurrentRecord()->GetScaleResult(kPhq9), QStringLiteral("抑郁中度"));
        QCOMPARE(stored->GetCurrentRecord()->GetScaleResult(kGad7), QStringLiteral("焦虑轻度"));
        // The second dialog shows the patient read from the database, not the submitted one. It is
        // declared after that patient and so is destroyed before it, as the dialog points into it.
        auto view = Open(stored.get(), CAnalyseRecordDlg::ViewMode);
        Select(*view, kGad7);
        QCOMPARE(ResultBox(*view)->GetText(), QStringLiteral("焦虑轻度"));
    }

    void declinedSubmitSavesNothing_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        // No and Cancel must both leave everything as it was; only Yes submits.
        QTest::newRow("no") << QMessageBox::No;
        QTest::newRow("cancel") << QMessageBox::Cancel;
    }

    void declinedSubmitSavesNothing()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        // Taken after the patient was saved and before the dialog opens, so the comparison below
        // covers all that the dialog does, opening included.
        const QByteArray before = Stored(QStringLiteral("DiagnosisInfo"), patient, QStringLiteral("初次评测"));
        auto dialog = Open(patient);
        Select(*dialog, kPhq9);
        Retype(ResultBox(*dialog), QStringLiteral("未提交"));
        m_fixture->messages().queued = {answer};
        dialog->OnSubmit();
        QCOMPARE(m_fixture->messages().Texts(), QStringList{kSubmitQuestion});
        QVERIFY(dialog->isVisible());
        // The stored bytes are the same while the box still holds the typed text, so the clinician
        // can go on editing and submit later.
        QCOMPARE(Stored(QStringLiteral("DiagnosisInfo"), patient, QStringLiteral("初次评测")), before);
        QCOMPARE(ResultBox(*dialog)->GetText(), QStringLiteral("未提交"));
    }

    void viewModeIsReadOnly()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        auto dialog = Open(patient, CAnalyseRecordDlg::ViewMode);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("查看结果"));
        // isHidden tells whether the button itself was hidden; isVisible would also be false if a
        // parent were not showing.
        QVERIFY(dialog->GetSubmitButton()->isHidden());
        QVERIFY(!dialog->GetPrintPreviewButton()->isHidden());
        QVERIFY(ResultBox(*dialog)->isReadOnly());
        // QComboBox has no read-only state of its own, so the check is on its line edit.
        QVERIFY(RecordControl<QComboBox>(*dialog, "IDC_RECORD_NAME")->lineEdit()->isReadOnly());
        QVERIFY(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS")->isReadOnly());
        // Leaving a scale stores nothing.
        Select(*dialog, kPhq9);
        // Setting a text from code works on a read-only box too. The box now differs from the
        // record, so the step to GAD-7 would store the text if view mode did not prevent it.
        ResultBox(*dialog)->SetText(QStringLiteral("不应保存"));
        Select(*dialog, kGad7);
        QCOMPARE(patient->GetCurrentRecord()->GetScaleResult(kPhq9), QString());

        // Any other mode is kept and changes nothing; analysis mode undoes view mode.
        dialog->SetMode(2);
        QCOMPARE(dialog->GetMode(), 2);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("查看结果"));
        dialog->SetMode(CAnalyseRecordDlg::AnalysisMode);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("分析总结"));
        QVERIFY(!dialog->GetSubmitButton()->isHidden());
        QVERIFY(dialog->GetPrintPreviewButton()->isHidden());
        QVERIFY(!ResultBox(*dialog)->isReadOnly());
        QVERIFY(!RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS")->isReadOnly());
    }

    void tipFollowsTheMouseFromRowToRow()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        auto dialog = Open(patient);
        Select(*dialog, kPhq9);
        CTipControlBase *list = dialog->GetScalesPage()->GetTopicList();
        // The event goes to the viewport, in whose coordinates the rows lie. It carries the local
        // point, from which the list finds the row, and the global point, where the tip is placed.
        // No button is held, so Qt delivers it only because the list tracks the mouse.
        const auto moveTo = [list](int row) {
            const QPoint point = list->visualItemRect(list->item(row, 2)).center();
            QMouseEvent move(QEvent::MouseMove, point, list->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
        };
        moveTo(0);
        // On this first move the list shows a tip by itself, still with its earlier text, and then
        // reports row 0; the page answers by setting the text for that row.
        QVERIFY(list->IsTipShown());
        // The text is built from the row's four cells: number 1, score 1, the topic and the chosen
        // option.
        QCOMPARE(list->GetTipText(),
                 QStringLiteral("编号:1  得分:1\n\n检查项目:\n    做事时提不起劲或没有兴趣\n\n"
                                "检查结果:\n    好几天"));
        // The tip is already up, so the list does not show it again of its own accord. The new
        // text can only come from the page's answer to hotTracked.
        moveTo(1);
        QVERIFY(list->IsTipShown());
        QVERIFY(list->GetTipText().startsWith(QStringLiteral("编号:2  得分:2\n")));
        QEvent leave(QEvent::Leave);
        // Sent to the list and not to its viewport, because the list's own leaveEvent is what
        // hides the tip. That also stops the hide timer.
        QApplication::sendEvent(list, &leave);
        QVERIFY(!list->IsTipShown());
    }

    // A submit whose writing fails at any of its three writes says so, leaves the dialog open
    // with everything typed, and leaves the stored record as it was; the same submit succeeds
    // once the database takes it.
    void failedSubmitWritesNothingAndKeepsTheDialog_data()
    {
        QTest::addColumn<QStringList>("failure");
        // The trigger fires only for an update that names the given column, so each of the first
        // three rows lets the other writes pass and stops one. RAISE(ABORT) undoes that statement
        // and reports an error.
        const auto refused = [](const QString &column) {
            return QStringList{QStringLiteral("CREATE TRIGGER failing_write BEFORE UPDATE OF %1 ON table_medicalrecord "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                   .arg(column)};
        };
        // From the record's nth write on every write fails, as on a disk that has filled up: what
        // was written before cannot be put back by writing either.
        const auto fullFrom = [](int n) {
            // The trigger adds one to the count and aborts once the count has reached the limit.
            // For fullFrom(2) the first write makes it 1 and passes; the second makes it 2 and is
            // aborted. The abort also undoes the addition, so the count is 1 again and the next
            // write fails in the same way, as does any further one.
            return QStringList{QStringLiteral("CREATE TABLE write_count (n INTEGER)"),
                               QStringLiteral("INSERT INTO write_count VALUES (0)"),
                               QStringLiteral("CREATE TRIGGER failing_write BEFORE UPDATE ON table_medicalrecord "
                                              "BEGIN UPDATE write_count SET n = n + 1; SELECT RAISE(ABORT, 'full') "
                                              "WHERE (SELECT n FROM write_count) >= %1; END")
                                   .arg(n)};
        };
        QTest::newRow("row") << refused(QStringLiteral("Doctor"));
        QTest::newRow("diagnosis texts") << refused(QStringLiteral("DiagnosisInfo"));
        QTest::newRow("answer sheet") << refused(QStringLiteral("AnswerSheet"));
        // The record's row is the first write and passes; the diagnosis texts are the second and
        // fail.
        QTest::newRow("every write from the diagnosis texts on") << fullFrom(2);
        // Here two writes have gone through before the third fails, so the most has to be undone.
        QTest::newRow("every write from the answer sheet on") << fullFrom(3);
    }

    void failedSubmitWritesNothingAndKeepsTheDialog()
    {
        QFETCH(QStringList, failure);
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        CMedicalRecord *record = patient->GetCurrentRecord();
        // An answer changed since the last save, so that the answer sheet is written too.
        QVERIFY(Answer(record, kGad7, {2}));
        // The columns cover all three writes: Doctor belongs to the row, the others hold the texts
        // and the answer sheet. A write that stays behind after the failure shows in at least one
        // of them.
        const QStringList columns{QStringLiteral("AnswerSheet"), QStringLiteral("DiagnosisInfo"),
                                  QStringLiteral("Brevlons"), QStringLiteral("Doctor")};
        // Read before the dialog opens, in the order of the columns, since the comparison after
        // the failure goes by index.
        QList<QByteArray> before;
        for (const QString &column : columns)
            before.append(Stored(column, patient, QStringLiteral("初次评测")));

        auto dialog = Open(patient);
        Select(*dialog, kPhq9);
        Retype(ResultBox(*dialog), QStringLiteral("医生的结论"));
        dialog->GetTabs()->setCurrentIndex(1);
        // The rename is part of the submit under test: if the row's write survived a later
        // failure, the record would be found under the new name and no longer under the former
        // one.
        Retype(RecordControl<QComboBox>(*dialog, "IDC_RECORD_NAME"), QStringLiteral("复查评测"));
        Retype(RecordControl<QComboBox>(*dialog, "IDC_DOCTOR"), QStringLiteral("李医生"));
        Retype(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS"), QStringLiteral("抑郁发作"));

        // The triggers are set up only now, so that creating the patient and opening the dialog
        // are not disturbed and the failure falls into the submit.
        for (const QString &statement : failure)
            QVERIFY(m_fixture->folder().execute(statement));
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog->OnSubmit();

        // The question and one failure message; a submit that reported success as well would give
        // three.
        QCOMPARE(m_fixture->messages().Texts().size(), 2);
        QCOMPARE(m_fixture->messages().requests[1].caption, kFailedCaption);
        QCOMPARE(m_fixture->messages().requests[1].icon, QMessageBox::Critical);
        QVERIFY(m_fixture->messages().Texts()[1] != kSubmitted);
        QVERIFY(dialog->isVisible());
        // The fields must keep what was typed, while the record object, checked further down, goes
        // back to its former values. The two are separate on purpose of this test: the clinician
        // loses nothing, and the object agrees with the database.
        QCOMPARE(RecordControl<QComboBox>(*dialog, "IDC_RECORD_NAME")->currentText(), QStringLiteral("复查评测"));
        QCOMPARE(RecordControl<QComboBox>(*dialog, "IDC_DOCTOR")->currentText(), QStringLiteral("李医生"));
        QCOMPARE(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS")->GetText(), QStringLiteral("抑郁发作"));
        QCOMPARE(ResultBox(*dialog)->GetText(), QStringLiteral("医生的结论"));
        // Stored: as before, under the former name only. In memory: the former row and texts.
        QCOMPARE(m_fixture->folder().countRows(
                     QStringLiteral("table_medicalrecord"),
                     QStringLiteral("PatientNumber='%1' AND RecordName='复查评测'").arg(patient->PatientNumber)),
                 0);
        // Finding the columns under the former name also shows that the row was not left renamed.
        for (int i = 0; i < columns.size(); ++i)
            QCOMPARE(Stored(columns[i], patient, QStringLiteral("初次评测")), before[i]);
        QCOMPARE(record->RecordName, QStringLiteral("初次评测"));
        QCOMPARE(record->GetDiagnosis(), QString());
        // The changed answer is still unsaved. If the failed submit had cleared this state, the
        // next one could leave the answer sheet out.
        QVERIFY(record->IsDirty());

        // Removing the trigger is enough for writes to go through again; the counting table is
        // harmless to them and is dropped in cleanup.
        QVERIFY(m_fixture->folder().execute(QStringLiteral("DROP TRIGGER failing_write")));
        m_fixture->messages().Clear();
        m_fixture->messages().queued = {QMessageBox::Yes};
        // The same dialog is submitted again without retyping, so everything stored below must
        // come from what it kept.
        dialog->OnSubmit();
        QCOMPARE(m_fixture->messages().Texts(), (QStringList{kSubmitQuestion, kSubmitted}));
        auto stored = Reread(patient, QStringLiteral("复查评测"));
        QVERIFY(stored);
        CMedicalRecord *saved = stored->GetCurrentRecord();
        QCOMPARE(saved->Doctor, QStringLiteral("李医生"));
        QCOMPARE(saved->GetDiagnosis(), QStringLiteral("抑郁发作"));
        QCOMPARE(saved->GetScaleResult(kPhq9), QStringLiteral("医生的结论"));
        // The stored sheet must include the answer changed before the first attempt.
        QCOMPARE(saved->GetAnswerSheet().ToXml(), record->GetAnswerSheet().ToXml());
        // One row means that the record was renamed in place, not stored a second time beside the
        // old one.
        QCOMPARE(m_fixture->folder().countRows(QStringLiteral("table_medicalrecord"),
                                               QStringLiteral("PatientNumber='%1'").arg(patient->PatientNumber)),
                 1);
    }

    // The stored diagnosis texts are UTF-8, which cannot be read whole: the submit writes nothing
    // and says why, and the dialog keeps what was typed.
    void submitOfAnUnreadableRecordWritesNothing()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        // These bytes are put in place of texts in the stored form, for which the other tests use
        // StoredText. The diagnosis in them must not be lost just because it cannot be read.
        const QByteArray utf8 = QStringLiteral("<DiagnosisInfo Diagnosis=\"旧\"><scales/></DiagnosisInfo>").toUtf8();
        QVERIFY(m_fixture->folder().execute(
            QStringLiteral("UPDATE table_medicalrecord SET DiagnosisInfo=? WHERE PatientNumber=?"),
            {utf8, patient->PatientNumber}));
        // The record object was filled before the column was replaced; without reading it again it
        // would still hold the readable texts.
        QVERIFY(patient->GetCurrentRecord()->Reload());
        // The answer sheet itself is readable, so it is checked separately: a submit must not
        // write the part it could write and leave out the rest.
        const QByteArray sheet = Stored(QStringLiteral("AnswerSheet"), patient, QStringLiteral("初次评测"));

        // Said as the dialog opens, before anything is typed.
        auto dialog = Open(patient);
        QCOMPARE(m_fixture->messages().Texts(), QStringList{kStoredRecordShownInPartText});
        dialog->GetTabs()->setCurrentIndex(1);
        Retype(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS"), QStringLiteral("抑郁发作"));
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog->OnSubmit();
        // The messages were not cleared since the opening, so its hint comes first, then the
        // question, then the failure. The failure message is thus number 2 below.
        QCOMPARE(m_fixture->messages().Texts(),
                 (QStringList{kStoredRecordShownInPartText, kSubmitQuestion, kStoredRecordUnreadableText}));
        QCOMPARE(m_fixture->messages().requests[2].caption, kFailedCaption);
        QVERIFY(dialog->isVisible());
        QCOMPARE(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS")->GetText(), QStringLiteral("抑郁发作"));
        // The unreadable bytes are still there unchanged, neither replaced by the new diagnosis
        // nor converted.
        QCOMPARE(Stored(QStringLiteral("DiagnosisInfo"), patient, QStringLiteral("初次评测")), utf8);
        QCOMPARE(Stored(QStringLiteral("AnswerSheet"), patient, QStringLiteral("初次评测")), sheet);
    }

    // What another workstation stored while the dialog was open stays where the clinician changed
    // nothing: the texts left as shown, a result for a scale this window holds none for, the row's
    // doctor. What was typed here is stored over what was stored.
    void submitWritesWhatWasChangedHere()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        auto dialog = Open(patient);
        // The update runs beside the open dialog, which goes on showing the values read earlier.
        // It changes the diagnosis, the problem, the doctor and the result of a scale that the
        // record here does not hold.
        QVERIFY(m_fixture->folder().execute(
            QStringLiteral("UPDATE table_medicalrecord SET DiagnosisInfo=?, Doctor='王医生' WHERE PatientNumber=?"),
            {StoredText(QStringLiteral("<DiagnosisInfo Diagnosis=\"别处\" Problem=\"别处的问题\"><scales>"
                                       "<scale_result scale_id=\"%1\" result=\"别处的结论\"/></scales></DiagnosisInfo>")
                            .arg(kDass21),
                        2),
             patient->PatientNumber}));
        dialog->GetTabs()->setCurrentIndex(1);
        // The diagnosis is the only field edited in the dialog, and also one that the other side
        // changed.
        Retype(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS"), QStringLiteral("抑郁发作"));
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog->OnSubmit();
        QCOMPARE(m_fixture->messages().Texts(), (QStringList{kSubmitQuestion, kSubmitted}));

        auto stored = Reread(patient, QStringLiteral("初次评测"));
        QVERIFY(stored);
        const CMedicalRecord *saved = stored->GetCurrentRecord();
        // The diagnosis was changed on both sides, and the one typed here wins. The other three
        // were changed only on the other side, so storing this dialog's older values over them
        // would be a loss.
        QCOMPARE(saved->GetDiagnosis(), QStringLiteral("抑郁发作"));
        QCOMPARE(saved->GetProblem(), QStringLiteral("别处的问题"));
        QCOMPARE(saved->GetScaleResult(kDass21), QStringLiteral("别处的结论"));
        QCOMPARE(saved->Doctor, QStringLiteral("王医生"));
    }

    // A summary that the clinician only looked at is no result of theirs: a submit stores it only
    // where no result is stored then, so that one stored by another workstation while the dialog
    // was open, or one that could not be read as it opened, stays. A text typed over it is stored.
    void summaryLookedAtKeepsAStoredResult_data()
    {
        QTest::addColumn<QString>("storedBefore");
        QTest::addColumn<bool>("unreadAtOpening");
        QTest::addColumn<QString>("storedMeanwhile");
        QTest::addColumn<QString>("typed");
        // What the submit stores as the scale's result; empty: the summary shown.
        QTest::addColumn<QString>("submitted");
        // Nothing is typed, so the submit must find the result that appeared after the opening and
        // leave it alone.
        QTest::newRow("a result stored meanwhile")
            << QString() << false << QStringLiteral("其他结果") << QString() << QStringLiteral("其他结果");
        // The result is in the database from the start, but a lock keeps the dialog from reading
        // it. The summary is then shown although a result exists, and it must not be taken for the
        // better text.
        QTest::newRow("a result not read at opening")
            << QStringLiteral("之前的结果") << true << QString() << QString() << QStringLiteral("之前的结果");
        // With nothing stored and nothing typed, the summary shown becomes the stored result.
        QTest::newRow("no result stored") << QString() << false << QString() << QString() << QString();
        // Typing makes the text the clinician's own, so it replaces even a result stored
        // meanwhile.
        QTest::newRow("typed over the summary") << QString() << false << QStringLiteral("其他结果")
                                                << QStringLiteral("我的结论") << QStringLiteral("我的结论");
    }

    void summaryLookedAtKeepsAStoredResult()
    {
        QFETCH(QString, storedBefore);
        QFETCH(bool, unreadAtOpening);
        QFETCH(QString, storedMeanwhile);
        QFETCH(QString, typed);
        QFETCH(QString, submitted);
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        // Writes the whole column anew, with this one result and no diagnosis. It bypasses the
        // record object, which therefore does not know of the result until it reads the database.
        const auto storeResult = [&](const QString &result) {
            return m_fixture->folder().execute(
                QStringLiteral("UPDATE table_medicalrecord SET DiagnosisInfo=? WHERE PatientNumber=?"),
                {StoredText(QStringLiteral("<DiagnosisInfo><scales><scale_result scale_id=\"%1\" result=\"%2\"/>"
                                           "</scales></DiagnosisInfo>")
                                .arg(kPhq9, result),
                            2),
                 patient->PatientNumber});
        };
        if (!storedBefore.isEmpty())
            QVERIFY(storeResult(storedBefore));
        // Open is not used here because the lock has to cover SetPatient alone.
        auto dialog = std::make_unique<CAnalyseRecordDlg>();
        {
            // The block ends the other connection, and with it the lock, before the dialog is
            // shown and submitted.
            testdb::OtherConnection other(m_fixture->folder().databasePath());
            // The lock is requested only in the row that wants the reading to fail; the others
            // skip it and open normally.
            QVERIFY(!unreadAtOpening || other.Lock());
            QVERIFY(dialog->SetPatient(patient));
        }
        dialog->show();
        Select(*dialog, kPhq9);
        const QString shown = ResultBox(*dialog)->GetText();
        // In every row the box starts with the summary, in the locked row too, though a result is
        // stored there.
        QCOMPARE(shown, kPhqSummary);
        if (!storedMeanwhile.isEmpty())
            QVERIFY(storeResult(storedMeanwhile));
        if (!typed.isEmpty())
            Retype(ResultBox(*dialog), typed);
        // Another scale is looked at, and the record page changed.
        Select(*dialog, kGad7);
        // Leaving the scale and coming back takes the box's text through the page's storing and
        // showing once. A summary that was only displayed must not turn into a typed result on the
        // way.
        Select(*dialog, kPhq9);
        dialog->GetTabs()->setCurrentIndex(1);
        Retype(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS"), QStringLiteral("抑郁发作"));
        // Drops the message that the locked row gets on opening, so that the same two messages are
        // expected in every row.
        m_fixture->messages().Clear();
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog->OnSubmit();
        QCOMPARE(m_fixture->messages().Texts(), (QStringList{kSubmitQuestion, kSubmitted}));

        auto stored = Reread(patient, QStringLiteral("初次评测"));
        QVERIFY(stored);
        const CMedicalRecord *saved = stored->GetCurrentRecord();
        // An empty expectation stands for the summary that was read from the box above.
        QCOMPARE(saved->GetScaleResult(kPhq9), submitted.isEmpty() ? shown : submitted);
        QCOMPARE(saved->GetDiagnosis(), QStringLiteral("抑郁发作"));
    }

    // Opening the dialog while another workstation holds the database waits for it once: the
    // record is not read after the lists found it held, and one message says what was not read.
    void heldDatabaseIsToldOnceAsTheDialogOpens()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        // The second connection plays the other workstation: while it holds its lock, reads of the
        // database fail as busy.
        testdb::OtherConnection other(m_fixture->folder().databasePath());
        QVERIFY(other.Lock());
        m_fixture->messages().Clear();
        // The dialog is created with the lock already held, so its department and doctor lists
        // cannot be read either. The next test creates it first and gets no line about the lists.
        auto dialog = std::make_unique<CAnalyseRecordDlg>();
        QVERIFY(dialog->SetPatient(patient));
        other.Unlock();
        // A single message with three lines: the lists, the record, and once only the hint that
        // the database is in use.
        QCOMPARE(m_fixture->messages().Texts(),
                 QStringList{kListNotReadText.arg(QStringLiteral("医生、科室")) + u'\n' + kRecordNotReadText + u'\n'
                             + kDatabaseBusyText});
    }

    // While another workstation holds the database, opening the dialog says that the record could
    // not be read and a submit that it was not written, each with the hint that the database is in
    // use; once it lets go, the submit goes through.
    void heldDatabaseIsToldAsBusy()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        // Created before the lock is taken, so the lists are filled and only the record's reading
        // fails.
        auto dialog = std::make_unique<CAnalyseRecordDlg>();
        testdb::OtherConnection other(m_fixture->folder().databasePath());
        QVERIFY(other.Lock());
        QVERIFY(dialog->SetPatient(patient));
        dialog->show();
        // Two lines this time, as there is nothing to say about the lists.
        QCOMPARE(m_fixture->messages().Texts(), QStringList{kRecordNotReadText + u'\n' + kDatabaseBusyText});
        dialog->GetTabs()->setCurrentIndex(1);
        Retype(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS"), QStringLiteral("抑郁发作"));
        m_fixture->messages().Clear();
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog->OnSubmit();
        // The question is still asked; the failure shows only once the submit tries to write. The
        // dialog stays open, which the second attempt relies on.
        QCOMPARE(m_fixture->messages().Texts(),
                 (QStringList{kSubmitQuestion, kSubmitFailedText + u'\n' + kDatabaseBusyText}));
        QVERIFY(dialog->isVisible());

        other.Unlock();
        m_fixture->messages().Clear();
        m_fixture->messages().queued = {QMessageBox::Yes};
        // The diagnosis is not typed again: it must have been kept through the failed attempt.
        dialog->OnSubmit();
        QCOMPARE(m_fixture->messages().Texts(), (QStringList{kSubmitQuestion, kSubmitted}));
        auto stored = Reread(patient, QStringLiteral("初次评测"));
        QVERIFY(stored);
        QCOMPARE(stored->GetCurrentRecord()->GetDiagnosis(), QStringLiteral("抑郁发作"));
    }

    // A name longer than a record takes is refused before anything is asked or written: the
    // message names the field, the record tab shows it with everything typed, and neither the
    // record nor the department and doctor lists change.
    void nameBeyondTheRowIsNotSubmitted_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<int>("length");
        // The shortest length that is refused. The test with names at the limit covers the longest
        // one accepted, so the two together fix the boundary. The cast matches the column's type
        // int.
        const int beyond = int(kMaxRecordNameLength) + 1;
        QTest::newRow("record name, one beyond")
            << QStringLiteral("IDC_RECORD_NAME") << QStringLiteral("评测名称") << beyond;
        QTest::newRow("record name, 10,000")
            << QStringLiteral("IDC_RECORD_NAME") << QStringLiteral("评测名称") << 10000;
        QTest::newRow("department, one beyond") << QStringLiteral("IDC_DEPARTMENT") << QStringLiteral("科室") << beyond;
        QTest::newRow("doctor, 10,000") << QStringLiteral("IDC_DOCTOR") << QStringLiteral("医生") << 10000;
    }

    void nameBeyondTheRowIsNotSubmitted()
    {
        QFETCH(QString, field);
        QFETCH(QString, fieldName);
        QFETCH(int, length);
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        const QByteArray before = Stored(QStringLiteral("DiagnosisInfo"), patient, QStringLiteral("初次评测"));
        const int departments = m_fixture->folder().countRows(QStringLiteral("table_department"));
        const int doctors = m_fixture->folder().countRows(QStringLiteral("table_doctor"));
        // Without this check, two failed counts would compare as equal further down and hide the
        // failure.
        QVERIFY(departments >= 0 && doctors >= 0);
        const QString name = QString(length, QChar(u'名'));
        auto dialog = Open(patient);
        dialog->GetTabs()->setCurrentIndex(1);
        // A department and a doctor that neither list holds yet.
        const QString tag = QString::fromUtf8(QTest::currentDataTag());
        // The row's name is part of the text, so the names are new in each data row. If the submit
        // added them to the lists before refusing, the counts at the end would be higher.
        Retype(RecordControl<QComboBox>(*dialog, "IDC_DEPARTMENT"), QStringLiteral("科室 ") + tag);
        Retype(RecordControl<QComboBox>(*dialog, "IDC_DOCTOR"), QStringLiteral("医生 ") + tag);
        // Replaces one of the three fields. In the rows for the record name, department and doctor
        // both stay valid new names; in the other two rows, one of them does.
        Retype(RecordControl<QComboBox>(*dialog, qPrintable(field)), name);
        Retype(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS"), QStringLiteral("抑郁发作"));
        // Back to the first tab, so that finding the second one current afterwards proves that the
        // submit switched to it.
        dialog->GetTabs()->setCurrentIndex(0);
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog->OnSubmit();

        // The refusal is the only message. The queued Yes is never used, as the question must not
        // be asked for a name that cannot be stored.
        QCOMPARE(m_fixture->messages().Texts(),
                 QStringList{QStringLiteral("%1太长(%2个字符), 最多可输入%3个字符. 请缩短后再提交.")
                                 .arg(fieldName)
                                 .arg(length)
                                 .arg(kMaxRecordNameLength)});
        QCOMPARE(m_fixture->messages().requests[0].caption, kHintCaption);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->GetTabs()->currentIndex(), 1);
        // The field holds the name at its full length: the excess is reported, not cut off.
        QCOMPARE(RecordControl<QComboBox>(*dialog, qPrintable(field))->currentText(), name);
        QCOMPARE(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS")->GetText(), QStringLiteral("抑郁发作"));
        QCOMPARE(Stored(QStringLiteral("DiagnosisInfo"), patient, QStringLiteral("初次评测")), before);
        QCOMPARE(m_fixture->folder().countRows(QStringLiteral("table_medicalrecord"),
                                               QStringLiteral("PatientNumber='%1'").arg(patient->PatientNumber)),
                 1);
        QCOMPARE(m_fixture->folder().countRows(QStringLiteral("table_department")), departments);
        QCOMPARE(m_fixture->folder().countRows(QStringLiteral("table_doctor")), doctors);
        QCOMPARE(patient->GetCurrentRecord()->RecordName, QStringLiteral("初次评测"));
    }

    // Three names of the most a record takes, each all quotes (which the row's statement doubles),
    // are submitted and read back as typed.
    void namesAtTheLimitAreSubmitted()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        // Each quote is written as two in the statement, so a name of the greatest length takes
        // twice that many characters there. Three such names make the row's statement as long as
        // names can make it.
        const QString quotes(kMaxRecordNameLength, QChar(u'\''));
        // One character is exchanged, not added, so all three names stay at the limit yet differ;
        // values stored in the wrong column would be noticed.
        const QString names[] = {quotes, QString(quotes).replace(0, 1, QChar(u'科')),
                                 QString(quotes).replace(0, 1, QChar(u'医'))};
        auto dialog = Open(patient);
        dialog->GetTabs()->setCurrentIndex(1);
        Retype(RecordControl<QComboBox>(*dialog, "IDC_RECORD_NAME"), names[0]);
        Retype(RecordControl<QComboBox>(*dialog, "IDC_DEPARTMENT"), names[1]);
        Retype(RecordControl<QComboBox>(*dialog, "IDC_DOCTOR"), names[2]);
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog->OnSubmit();

        QCOMPARE(m_fixture->messages().Texts(), (QStringList{kSubmitQuestion, kSubmitted}));
        // The record is also looked up by a name made of quotes, so reading has to handle them as
        // well as writing.
        auto stored = Reread(patient, names[0]);
        QVERIFY(stored);
        QCOMPARE(stored->GetCurrentRecord()->Department, names[1]);
        QCOMPARE(stored->GetCurrentRecord()->Doctor, names[2]);
    }

    // Renaming the record to a name another record of the patient has is refused with the
    // wizard's message; both records stay as they are.
    void renameToUsedNameIsRefused()
    {
        CPatientExData *patient = NewPatient(QStringLiteral("评测A"));
        QVERIFY(patient);
        // Adds a second record and makes it the current one. The dialog thus works on B, while A
        // is the answered and stored record that a rename could overwrite.
        QVERIFY(patient->SetCurrentRecord(QStringLiteral("评测B"), true, true));
        // Both columns of A are kept for comparison, since overwriting either its texts or its
        // answers would destroy the record.
        const QByteArray storedA = Stored(QStringLiteral("DiagnosisInfo"), patient, QStringLiteral("评测A"));
        const QByteArray answersA = Stored(QStringLiteral("AnswerSheet"), patient, QStringLiteral("评测A"));

        auto dialog = Open(patient);
        dialog->GetTabs()->setCurrentIndex(1);
        Retype(RecordControl<QComboBox>(*dialog, "IDC_RECORD_NAME"), QStringLiteral("评测A"));
        Retype(RecordControl<CMultiLineEdit>(*dialog, "IDC_DIAGNOSIS"), QStringLiteral("覆盖"));
        // As in the test of overlong names, the first tab is chosen so that the switch to the
        // record tab is seen to come from the refusal.
        dialog->GetTabs()->setCurrentIndex(0);
        m_fixture->messages().queued = {QMessageBox::Yes};
        dialog->OnSubmit();

        // The name is checked before the question, so the queued Yes stays unused and this is the
        // only message.
        QCOMPARE(m_fixture->messages().Texts(),
                 QStringList{QStringLiteral("评测名称:<评测A> 已经存在,请输入一个不在列表内的新名称")});
        QCOMPARE(m_fixture->messages().requests[0].caption, QStringLiteral("提示"));
        QCOMPARE(m_fixture->messages().requests[0].icon, QMessageBox::Critical);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->GetTabs()->currentIndex(), 1);
        QCOMPARE(Stored(QStringLiteral("DiagnosisInfo"), patient, QStringLiteral("评测A")), storedA);
        QCOMPARE(Stored(QStringLiteral("AnswerSheet"), patient, QStringLiteral("评测A")), answersA);
        // Still two rows for this patient: A was not replaced and no third record was added.
        QCOMPARE(m_fixture->folder().countRows(QStringLiteral("table_medicalrecord"),
                                               QStringLiteral("PatientNumber='%1'").arg(patient->PatientNumber)),
                 2);
        QCOMPARE(patient->GetCurrentRecord()->RecordName, QStringLiteral("评测B"));
    }

    // Enter in a single-line field neither ends the dialog nor drops what was typed.
    void enterKeepsTheDialogAndTheText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("record name") << QStringLiteral("IDC_RECORD_NAME");
        QTest::newRow("department") << QStringLiteral("IDC_DEPARTMENT");
        QTest::newRow("doctor") << QStringLiteral("IDC_DOCTOR");
    }

    void enterKeepsTheDialogAndTheText()
    {
        QFETCH(QString, field);
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        auto dialog = Open(patient);
        dialog->activateWindow();
        dialog->GetTabs()->setCurrentIndex(1);
        auto *box = dialog->GetRecordPage()->findChild<QComboBox *>(field);
        QVERIFY(box);
        box->setFocus();
        Retype(box, QStringLiteral("王五"));
        // Return is the main key and Enter the one on the keypad; Qt reports them as different
        // keys, so both are tried.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QTest::keyClick(box->lineEdit(), Qt::Key_Enter);
        QVERIFY(dialog->isVisible());
        // Rejected is also the result a dialog starts with, so this only rules out Accepted. The
        // check before it shows that the dialog is still open.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(box->currentText(), QStringLiteral("王五"));
        QCOMPARE(m_fixture->messages().Texts(), QStringList());

        // Enter on the scales page neither; Escape ends the dialog.
        dialog->GetTabs()->setCurrentIndex(0);
        dialog->GetScalesPage()->GetScaleTree()->setFocus();
        QTest::keyClick(dialog->GetScalesPage()->GetScaleTree(), Qt::Key_Return);
        QTest::keyClick(dialog->GetScalesPage()->GetTopicList(), Qt::Key_Enter);
        QVERIFY(dialog->isVisible());
        QCOMPARE(m_fixture->messages().Texts(), QStringList());
        // The tree has no use for Escape and lets it pass up to the dialog, which ends as
        // rejected.
        QTest::keyClick(dialog->GetScalesPage()->GetScaleTree(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // In both modes and on both tabs, Escape ends the dialog from every field, the multi-line
    // ones included; Enter in any field neither submits nor ends it.
    void escapeEndsTheDialogFromEveryField_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tab");
        QTest::newRow("analysis, scales") << int(CAnalyseRecordDlg::AnalysisMode) << 0;
        QTest::newRow("analysis, summary") << int(CAnalyseRecordDlg::AnalysisMode) << 1;
        QTest::newRow("view, scales") << int(CAnalyseRecordDlg::ViewMode) << 0;
        QTest::newRow("view, summary") << int(CAnalyseRecordDlg::ViewMode) << 1;
    }

    void escapeEndsTheDialogFromEveryField()
    {
        QFETCH(int, mode);
        QFETCH(int, tab);
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        auto dialog = Open(patient, mode);
        QVERIFY(dialog);
        // Key presses depend on the focus, which a field only has in an active window.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // With a scale selected, the topic list and the result box have content, as they do in
        // use.
        Select(*dialog, kPhq9);
        dialog->GetTabs()->setCurrentIndex(tab);
        const QList<QWidget *> fields = TabFields(dialog.get());
        const QStringList kinds = FieldKinds(fields);
        // These three checks guard the loop: were the fields collected incompletely, it would pass
        // without having tried the ones that matter, above all the multi-line boxes.
        QVERIFY(kinds.contains(QStringLiteral("CMultiLineEdit")));
        QVERIFY(kinds.contains(QStringLiteral("QTabBar")));
        QVERIFY(kinds.contains(tab == 0 ? QStringLiteral("core::CCheckTreeCtrl") : QStringLiteral("CMultiLineEdit")));
        for (QWidget *field : fields) {
            // Escape has ended the dialog in the round before, so it is shown again for each
            // field.
            dialog->show();
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            // Return in a multi-line box may well start a new line; what matters is that the
            // dialog stays open and no message appears, hence no submit.
            QVERIFY2(PressInField(field, Qt::Key_Return), FieldName(field));
            QVERIFY2(PressInField(field, Qt::Key_Enter), FieldName(field));
            QVERIFY2(dialog->isVisible(), FieldName(field));
            QCOMPARE(m_fixture->messages().Texts(), QStringList());
            // A multi-line box could keep Escape to itself, so each field must be seen to let it
            // reach the dialog.
            QVERIFY2(PressInField(field, Qt::Key_Escape), FieldName(field));
            QVERIFY2(!dialog->isVisible(), FieldName(field));
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
    }

    // A scale whose file cannot be read lists no topics, and the text typed while it is shown
    // is its own; the other scale's text stays with that scale.
    void textOfUnreadableScaleBelongsToIt()
    {
        CPatientExData *patient = NewPatient();
        QVERIFY(patient);
        const QString gadPath = QStringLiteral("所有量表/情绪评定/GAD-7.scl");
        const QString gadFile = m_fixture->folder().folder().filePath(gadPath);
        QFile file(gadFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The original bytes are kept because the file belongs to the folder that all tests share.
        const QByteArray scale = file.readAll();
        file.close();
        // The file is spoilt only after the patient was created, as answering GAD-7 needs the
        // readable scale.
        QVERIFY(m_fixture->folder().folder().writeFile(gadPath, "not a scale"));

        auto dialog = Open(patient);
        Select(*dialog, kPhq9);
        Retype(ResultBox(*dialog), QStringLiteral("PHQ 的结论"));
        Select(*dialog, kGad7);
        // Put back before the first check on the page, so that a failing check cannot leave the
        // spoilt file to later tests. Whether it worked is only looked at below.
        const bool restored = m_fixture->folder().folder().writeFile(gadPath, scale);
        QCOMPARE(dialog->GetScalesPage()->GetTopicList()->rowCount(), 0);
        // Without a readable scale there is no summary either. The box must be empty and not go on
        // showing the PHQ-9 text.
        QCOMPARE(ResultBox(*dialog)->GetText(), QString());
        Retype(ResultBox(*dialog), QStringLiteral("GAD 的结论"));
        // Leaving GAD-7 stores its text under GAD-7's own id even though the scale could not be
        // opened.
        Select(*dialog, kPhq9);
        QVERIFY(restored);

        CMedicalRecord *record = patient->GetCurrentRecord();
        QCOMPARE(record->GetScaleResult(kPhq9), QStringLiteral("PHQ 的结论"));
        QCOMPARE(record->GetScaleResult(kGad7), QStringLiteral("GAD 的结论"));
        QCOMPARE(ResultBox(*dialog)->GetText(), QStringLiteral("PHQ 的结论"));

        // A group of the index has no text of its own: passing through it stores nothing.
        QTreeWidgetItem *group = TreeItem(*dialog, kPhq9)->parent();
        dialog->GetScalesPage()->GetScaleTree()->setCurrentItem(group);
        QCOMPARE(ResultBox(*dialog)->GetText(), QString());
        Select(*dialog, kPhq9);
        // Passing through the group must not have stored the empty box as a result under the
        // group's id.
        QCOMPARE(record->GetScaleResult(NodeFromTreeItem(group)->GetId()), QString());
        QMap<QString, QString> results;
        record->CopyScaleResultsTo(results);
        // One entry each for PHQ-9 and GAD-7; even an empty entry for the group would make it
        // three.
        QCOMPARE(results.size(), 2);
    }

    // View mode: the ticked scales previewed while the dialog runs modally, printed to PDF; a
    // preview left open goes with the dialog.
    void printPreviewOfTickedScales()
    {
        CPatientExData *patient = NewPatient(QStringLiteral("打印评测"));
        QVERIFY(patient);
        // Open is not used because it shows the dialog without a modal loop, and the preview has
        // to work while exec is running.
        auto dialog = std::make_unique<CAnalyseRecordDlg>();
        QVERIFY(dialog->SetPatient(patient));
        dialog->SetMode(CAnalyseRecordDlg::ViewMode);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        QStringList messages;
        QWidget *owner = nullptr;
        // Stays -1 if the steps below end early, which the check for at least one page then
        // reports.
        int pages = -1;
        // Becomes null by itself when the preview is destroyed, so it can be tested after exec
        // without touching a deleted window.
        QPointer<QWidget> leftOpen;

        // Set up before exec, because exec does not return until the dialog ends. The steps only
        // gather values and the checks follow after exec: a failed check merely returns from the
        // function it is in, and here that would leave the dialog open and the test waiting.
        WhenModalShown<CAnalyseRecordDlg>([&](CAnalyseRecordDlg *shown) {
            shown->GetPrintPreviewButton()->click();
            // The first click came with nothing ticked. The messages are copied now, so later ones
            // cannot mix with its hint.
            messages = m_fixture->messages().Texts();
            CCheckTreeCtrl *tree = shown->GetScalesPage()->GetScaleTree();
            tree->SetCheckState(TreeItem(*shown, kPhq9), kChecked, true);
            tree->SetCheckState(TreeItem(*shown, kGad7), kChecked, true);
            shown->GetPrintPreviewButton()->click();
            QWidget *frame = ShownPreviewFrame();
            // Without a preview there is nothing to print; ending the dialog lets exec return and
            // the checks below fail.
            if (!frame)
                return shown->reject();
            owner = frame->parentWidget();
            pages = frame->findChild<QPrintPreviewWidget *>()->pageCount();
            // Must be waiting before the click that opens the print dialog, since that dialog is
            // modal as well and the click does not return until it is closed.
            WhenModalShown<QPrintDialog>([pdf](QPrintDialog *print) {
                print->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(pdf);
                print->accept();
            });
            frame->findChild<QToolButton *>(QStringLiteral("58116"))->click();
            // Opens a preview that is deliberately not closed, so that the dialog ends with one
            // still showing.
            shown->GetPrintPreviewButton()->click();
            leftOpen = ShownPreviewFrame();
            shown->reject();
        });
        dialog->exec();

        QCOMPARE(messages, QStringList{QStringLiteral("请勾选需要打印的项目")});
        // The preview has the dialog as its parent, which lets it be used beside the modal dialog
        // and ties its lifetime to it.
        QCOMPARE(owner, dialog.get());
        QVERIFY(pages >= 1);
        // The printed file must have as many pages as the preview announced.
        QCOMPARE(PdfPageCount(pdf), pages);
        // Blanks are left out because the layout may put spaces and line breaks anywhere within a
        // text; the expected texts are stripped in the same way.
        const QString text = PdfTextWithoutBlanks(pdf);
        QVERIFY2(text.contains(QStringLiteral("姓名：张三编号：%1").arg(patient->PatientNumber)), qPrintable(text));
        for (const QString &id : {kPhq9, kGad7}) {
            std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(IndexItemOf(id)));
            // Every topic of both ticked scales must be in the report, including the GAD-7 topics
            // without an answer.
            for (CNodeData *topic : CollectTopics(scale.get()))
                QVERIFY2(text.contains(topic->GetText().remove(QRegularExpression(QStringLiteral("\\s")))),
                         qPrintable(topic->GetText()));
        }
        QVERIFY(text.contains(QString(kPhq9Name).remove(QLatin1Char(' ')) + QStringLiteral("得分:12")));
        QVERIFY(text.contains(QStringLiteral("第1页-共%1页").arg(pages)));

        QVERIFY(leftOpen);
        // Ending the modal loop does not close the preview; it stays until the dialog object is
        // destroyed in the next step.
        QVERIFY(leftOpen->isVisible());
        dialog.reset();
        QVERIFY(!ShownPreviewFrame());
    }
};

QTEST_MAIN(TestAnalysis)
#include "tst_core_analysis.moc"
