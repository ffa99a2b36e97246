// The analysis of the current record through the module's command: the messages without a
// patient or a record, a cancelled analysis that changes nothing, and a submitted one after which
// the record is done with. The start guide's links in the work view run the module's commands.

#include "core_module/analysis/AnalyseRecordDlg.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/tests/IndexItems.h"
#include "core_module/module/tests/ModuleFixture.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/MainDlg.h"
#include "core_module/views/MainGuideHtmlDlg.h"
#include "core_module/views/ModuleCommands.h"
#include "core_module/views/ScaleTree.h"
#include "core_module/views/TaskPanel.h"
#include "core_module/web/WebPages.h"
#include "scale_model/include/NodeData.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace core;

namespace {

// Compared whole with the text the message box was asked to show, so rewording a message in the
// command means changing it here too.
const QString kNoPatient = QStringLiteral("尚未确定病人和评测内容,请使用\"新建评测向导\"新建评测.");
const QString kNoRecord = QStringLiteral("尚未确评测内容,请使用\"新建评测向导\"新建评测.");

} // namespace

// All tests share one fixture, so patients, stored records and the current patient carry over from
// one to the next. Each test therefore sets the patient it needs before it runs the command, and
// cleanup() drops only messages and dialog answers still waiting.
class TestAnalyseCommand : public QObject
{
    Q_OBJECT
    std::unique_ptr<ModuleFixture> m_fixture;
    int m_patients = 0;
    // Set by PatientWithRecord() and kept here so that the submit test can still look up the
    // answer once the patient is no longer current.
    QString m_scaleId;

    // Pads the count to five digits, so the first number ends in 00001 and the second in 00002.
    // The count is never reset, which keeps numbers distinct in the database the tests share.
    QString NextNumber() { return QStringLiteral("20261218%1").arg(++m_patients, 5, 10, QLatin1Char('0')); }

    // A current patient whose current record holds the first sample scale with one answer not
    // yet saved, shown in the navigation view.
    CPatientExData *PatientWithRecord()
    {
        const QString number = NextNumber();
        if (!m_fixture->addCurrentPatient(number, QStringLiteral("李四"), QStringLiteral("初次评测")))
            return nullptr;
        CPatientExData *patient = m_fixture->context().GetCurrentPatient();
        // Needs at least one scale in the index; the fixture's default of sample scales provides
        // it.
        m_scaleId = IndexItems().first()->GetId();
        patient->GetCurrentRecord()->AddScale(m_scaleId);
        // Saving comes before the answer is set. The other way round the answer would already be
        // stored, and the submit test could not show that submitting stores it.
        if (!patient->GetCurrentRecord()->Save())
            return nullptr;
        patient->SetAnswer(m_scaleId, QStringLiteral("1"));
        // The patient was made current on the context and not through a module command, so the
        // tree is rebuilt here; the tests then tell from its items what the command did.
        m_fixture->module().GetLeftView()->RebuildTree();
        return patient;
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<ModuleFixture>();
        QVERIFY(m_fixture->isValid());
        QVERIFY(m_fixture->folder().folder().copyFromBuild(QStringLiteral("appResource/Guide/AssessmentGuide.html")));
        QVERIFY(m_fixture->folder().folder().copyFromBuild(QString::fromLatin1(kWebPagesLibraryName)));
        QVERIFY(m_fixture->makeViews());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void cleanup()
    {
        m_fixture->messages().Clear();
        // withoutPatientSaysSo() arms an answer for a dialog that must not open. Left waiting, it
        // could act on a dialog of a later test.
        CancelModalAnswers();
    }

    void withoutPatientSaysSo()
    {
        // An empty number leaves no patient current, whatever the tests before have done.
        QVERIFY(m_fixture->context().SetCurrentPatient(QString()));
        bool opened = false;
        // Should the dialog open after all, it is noted and closed, and the test fails at its
        // check instead of hanging in a modal loop.
        WhenModalShown<CAnalyseRecordDlg>([&](CAnalyseRecordDlg *dialog) {
            opened = true;
            dialog->reject();
        });
        m_fixture->module().OnCommand(kAnalyseRecordCommand);
        QCOMPARE(m_fixture->messages().Texts(), QStringList{kNoPatient});
        QCOMPARE(m_fixture->messages().requests[0].caption, kPromptCaption);
        QCOMPARE(m_fixture->messages().requests[0].icon, QMessageBox::Information);
        QCOMPARE(m_fixture->messages().requests[0].owner, m_fixture->module().GetMainView());
        QVERIFY(!opened);
    }

    void withoutRecordSaysSo()
    {
        // Added as a bare row, because addCurrentPatient() takes a record name as well and this
        // case needs a current patient without a current record.
        Ctable_patient row;
        row.PatientNumber = NextNumber();
        row.PatientName = QStringLiteral("王五");
        QVERIFY(m_fixture->context().AddPatient(row));
        QVERIFY(m_fixture->context().SetCurrentPatient(row.PatientNumber));
        QVERIFY(!m_fixture->context().GetCurrentPatient()->GetCurrentRecord());
        m_fixture->module().OnCommand(kAnalyseRecordCommand);
        QCOMPARE(m_fixture->messages().Texts(), QStringList{kNoRecord});
        QCOMPARE(m_fixture->messages().requests[0].caption, kPromptCaption);
    }

    void cancelledAnalysisChangesNothing()
    {
        CPatientExData *patient = PatientWithRecord();
        QVERIFY(patient);
        WhenModalShown<CAnalyseRecordDlg>([](CAnalyseRecordDlg *dialog) { dialog->reject(); });
        m_fixture->module().OnCommand(kAnalyseRecordCommand);
        QCOMPARE(m_fixture->messages().Texts(), QStringList());
        // Compares the object itself, so a command that dropped the patient on cancel would fail
        // here.
        QCOMPARE(m_fixture->context().GetCurrentPatient(), patient);
        QVERIFY(m_fixture->module().GetLeftView()->GetScaleTree()->topLevelItemCount() > 0);
    }

    void submittedAnalysisEndsTheRecord()
    {
        CPatientExData *patient = PatientWithRecord();
        QVERIFY(patient);
        // Copied before the command runs, since afterwards there is no current patient and the
        // pointer must not be used.
        const QString number = patient->PatientNumber;
        WhenModalShown<CAnalyseRecordDlg>([this](CAnalyseRecordDlg *dialog) {
            // The Yes is queued before OnSubmit() asks its question, and is meant for that first
            // message; the success message after it needs no choice.
            m_fixture->messages().queued = {QMessageBox::Yes};
            dialog->OnSubmit();
        });
        m_fixture->module().OnCommand(kAnalyseRecordCommand);
        QCOMPARE(m_fixture->messages().Texts(),
                 (QStringList{QStringLiteral("要提交分析结果点击是,否则点取消.提交后不可更改"),
                              QStringLiteral("提交成功.")}));
        QCOMPARE(m_fixture->context().GetCurrentPatient(), nullptr);
        QCOMPARE(m_fixture->module().GetLeftView()->GetScaleTree()->topLevelItemCount(), 0);
        QVERIFY(!m_fixture->module().GetMainView()->GetTaskPanel()->isVisible());
        // The answer given since the last save is stored.
        CPatientExData stored;
        // Reads into a separate object from the database, so an answer that lived only in the
        // released patient would not pass.
        QVERIFY(LoadPatientWithRecords(number, &stored));
        QVERIFY(stored.SetCurrentRecord(QStringLiteral("初次评测"), false, true));
        QCOMPARE(stored.GetCurrentRecord()->GetAnswer(m_scaleId), QStringLiteral("1"));
    }

    // The guide page in the work view runs the module's own commands: its links the wizard, the
    // analysis (here without a patient: its message) and the record query; codes outside the
    // three ranges nothing (the query's code after them is the first to arrive).
    void guideRunsTheModulesCommands_data()
    {
        // A row expects either a dialog, named by its class with the namespace, or a message. An
        // empty name tells the test to wait for the message.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("new assessment link") << QStringLiteral("document.getElementById('newAssessment').click()")
                                             << QStringLiteral("core::CNewAssessmentWizzardSheet") << QStringList();
        QTest::newRow("analysis link") << QStringLiteral("document.getElementById('analyseRecord').click()")
                                       << QString() << QStringList{kNoPatient};
        QTest::newRow("record query link") << QStringLiteral("document.getElementById('queryRecords').click()")
                                           << QStringLiteral("core::CQueryRecordDlg") << QStringList();
        // Had 120, 130 or 140 run a command, its dialog or message would appear ahead of the one
        // 135 opens, and the exact comparison of both lists would fail.
        QTest::newRow("120, 130, 140") << QStringLiteral(
            "[120, 130, 140, 135].forEach(c => window.external.OnJSMsg(c))")
                                       << QStringLiteral("core::CQueryRecordDlg") << QStringList();
    }

    void guideRunsTheModulesCommands()
    {
        QFETCH(QString, script);
        QFETCH(QString, opened);
        QFETCH(QStringList, messages);
        QVERIFY(m_fixture->context().SetCurrentPatient(QString()));
        CMainDlg *mainView = m_fixture->module().GetMainView();
        mainView->resize(800, 600);
        mainView->show();
        auto *guide = qobject_cast<QWebEngineView *>(mainView->GetGuide()->GetView());
        QVERIFY(guide);
        // The page starts loading without the test's doing and may already be finished. Waiting
        // then for a signal that has passed would use up the whole timeout and fail, so the wait
        // is only for an empty address or a load under way.
        if (guide->url().isEmpty() || guide->page()->isLoading()) {
            QSignalSpy loaded(guide, &QWebEngineView::loadFinished);
            QVERIFY(loaded.wait(15000));
        }
        // Every dialog that opens is noted and closed.
        QStringList shown;
        // Declared after the list its handler writes to, so it is destroyed first. A modal dialog
        // runs its own event loop, in which the timer goes on firing and can close the dialog from
        // outside.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&shown] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible()) {
                shown << QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        closer.start(10);
        // Returns before the script has run; its effects arrive through the event loop, hence the
        // retrying comparisons below.
        guide->page()->runJavaScript(script);
        if (opened.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(m_fixture->messages().Texts(), messages, 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{opened}, 10000);
        // The wait covered just one of the two lists. Both are compared now, so a message beside
        // an expected dialog, or a dialog beside an expected message, is caught.
        QCOMPARE(m_fixture->messages().Texts(), messages);
        QCOMPARE(shown, opened.isEmpty() ? QStringList() : QStringList{opened});
        mainView->hide();
    }
};

int main(int argc, char **argv)
{
    // Declared before the test object and so destroyed after it, as the widgets the test holds
    // need a living application.
    QApplication app(argc, argv);
    TestAnalyseCommand test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_core_analysecommand.moc"
