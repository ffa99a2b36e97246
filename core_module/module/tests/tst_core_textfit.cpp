/*
 * Opens the module's windows and collects, as fault lines, texts that are cut and windows whose
 * size changes while they are used. Each row of a table pairs a menu command with a walk function;
 * the windows test registers a handler for the coming dialog, sends the command and lets the walk
 * run inside that handler while the dialog is open. Message boxes and the two main views are shown
 * directly and looked at with the same Walk. One fixture, filled with a single patient of long
 * values in initTestCase, serves all the tests, so what one changes the next one sees.
 */
#include "common/MessageBox.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/tests/SampleScales.h"
#include "core_module/module/tests/ModuleFixture.h"
#include "core_module/testsupport/TreeItems.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/MainDlg.h"
#include "core_module/views/ModuleCommands.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "core_module/wizard/NewAssessmentWizzardSheet.h"
#include "tests/widgets/TextFit.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <functional>

using namespace core;

namespace {

// Long values of the kinds the windows show every day.
const QString kNumber = QStringLiteral("2026121700001");
const QString kName = QStringLiteral("欧阳慕容司马上官诸葛"); // ten characters
const QString kRecordName = QStringLiteral("十二月第三次复诊评测");
const QString kDepartment = QStringLiteral("临床'心理'科");
const QString kDoctor = QStringLiteral("司马上官欧阳诸葛慕容");
const QString kCareer = QStringLiteral("心理健康咨询服务人员");

// A window as the user walks through it, a dialog made as small as the user can make it: what it
// shows at each step that is cut, and every size it took other than that one.
class Walk
{
public:
    // Pending events are handled first, so that layouts still due are done before the size is
    // read. Only a dialog is shrunk; any other window is looked at in the size its test gave it.
    // The size left at the end is the one each Look compares with.
    explicit Walk(QWidget *window) : m_window(window)
    {
        QApplication::processEvents();
        if (qobject_cast<QDialog *>(window)) {
            window->resize(window->minimumSize());
            QApplication::processEvents();
        }
        m_opened = window->size();
    }

    // Adds to the faults instead of failing at once, so that one run reports all steps. The
    // comparison is with the opened size, not with the previous step: a window opened at 400x300
    // that grows to 420x300 and stays there is reported at each later step too.
    void Look(const QString &step)
    {
        QApplication::processEvents();
        if (m_window->size() != m_opened)
            faults.append(QStringLiteral("%1: the window went from %2x%3 to %4x%5")
                              .arg(step)
                              .arg(m_opened.width())
                              .arg(m_opened.height())
                              .arg(m_window->width())
                              .arg(m_window->height()));
        for (const QString &cut : textfit::CutTexts(m_window))
            faults.append(step + QStringLiteral(": ") + cut);
    }

    // Looks at every tab of every tab control of the window in turn.
    void LookAtTabs(const QString &step)
    {
        // The search goes through all levels of children, so tab controls nested in a page are
        // included. Each control is left on its last tab, which matters to a walk that goes on
        // afterwards.
        for (QTabWidget *tabs : m_window->findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Look(step + QStringLiteral(" / ") + tabs->tabText(i));
            }
        }
    }

    // Read by the test once the walk is over; an empty list means that it passed.
    QStringList faults;

private:
    // Not owned; the window must outlive the walk.
    QWidget *m_window;
    QSize m_opened;
};

// Chooses the result row of the patient with that number in the window's search panel.
void ChoosePatient(QWidget *window, const QString &number)
{
    auto *list = window->findChild<QTableView *>(QStringLiteral("IDC_RESULT_LIST"));
    // The search covers only the column of its start cell, here the first one, and stops at one
    // hit. The exact match keeps a longer number that merely begins with this one from being
    // taken.
    const auto found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, number, 1, Qt::MatchExactly);
    if (found.isEmpty()) {
        qWarning("no patient %s", qPrintable(number));
        return;
    }
    // Rows widens the one cell found to its whole row, and ClearAndSelect drops an earlier choice.
    // The change goes through the selection model, so its signals reach the window as they do for
    // a click.
    list->selectionModel()->select(found.first(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The wizard from its first page to its last, for the current patient and then for a new one.
void WalkWizard(Walk &walk, QWidget *window)
{
    auto *wizard = qobject_cast<CNewAssessmentWizzardSheet *>(window);
    // One pass for each choice of the first page. Which fields get filled is decided below by the
    // page the wizard is on, not by the kind.
    for (const char *kind : {"IDC_CURRENT_PATIENT", "IDC_NEW_PATIENT", "IDC_EXISTING_PATIENT"}) {
        // The pass before ended on a later page; without this the radio buttons of the first page
        // would not be on screen.
        wizard->restart();
        walk.Look(QStringLiteral("first page"));
        wizard->findChild<QRadioButton *>(QLatin1String(kind))->click();
        // The limit of five steps ends the loop if a page refuses next(): the current page would
        // then stay the same and the finish page would never come.
        for (int step = 0; step < 5 && wizard->currentId() != CNewAssessmentWizzardSheet::FinishPage; ++step) {
            // The fields are filled before the look, so that the long values are on the page when
            // it is measured, and before next(), which may need them.
            if (wizard->currentId() == CNewAssessmentWizzardSheet::NewPatientPage)
                wizard->currentPage()->findChild<QLineEdit *>(QStringLiteral("IDC_PATIENT_NAME"))->setText(kName);
            if (wizard->currentId() == CNewAssessmentWizzardSheet::SelectPatientPage)
                ChoosePatient(wizard->currentPage(), kNumber);
            if (wizard->currentId() == CNewAssessmentWizzardSheet::RecordPage) {
                auto *page = wizard->currentPage();
                // setEditText writes into the edit line of an editable combo box, so the value
                // need not be one of its items.
                page->findChild<QComboBox *>(QStringLiteral("IDC_RECORD_NAME"))->setEditText(kRecordName);
                page->findChild<QComboBox *>(QStringLiteral("IDC_DEPARTMENT"))->setEditText(kDepartment);
                page->findChild<QComboBox *>(QStringLiteral("IDC_DOCTOR"))->setEditText(kDoctor);
            }
            walk.Look(QString::fromLatin1(kind) + QStringLiteral(" page %1").arg(wizard->currentId()));
            wizard->next();
        }
        // The loop stops on reaching the finish page without looking at it, so that page gets its
        // look here.
        walk.Look(QString::fromLatin1(kind) + QStringLiteral(" last page"));
    }
}

// One row of the windows test: the tag it runs under, the command that opens the window, and the
// steps to take in it. The walk gets the window as well, for steps that have to work its controls.
struct WindowCase
{
    const char *name;
    unsigned int command;
    std::function<void(Walk &, QWidget *)> walk;
};

// The first look serves windows without tab controls, for which LookAtTabs does nothing.
void LookOnce(Walk &walk, QWidget *)
{
    walk.Look(QStringLiteral("opened"));
    walk.LookAtTabs(QStringLiteral("opened"));
}

// Looks on both sides of the choice, so that a text cut or a size changed by the patient's long
// values is reported under the second step.
void LookAfterChoosingPatient(Walk &walk, QWidget *window)
{
    walk.Look(QStringLiteral("opened"));
    ChoosePatient(window, kNumber);
    walk.Look(QStringLiteral("patient chosen"));
}

// The list is built on the first call and then stays the same, so a position handed out by
// windows_data names the same case in windows.
const QList<WindowCase> &WindowCases()
{
    static const QList<WindowCase> cases{
        {"new assessment wizard", kNewAssessmentCommand, WalkWizard},
        {"current patient", kCurrentPatientCommand, LookOnce},
        {"record scales", kRecordScalesCommand, LookOnce},
        {"analysis", kAnalyseRecordCommand, LookOnce},
        {"record query", kQueryRecordsCommand, LookAfterChoosingPatient},
        {"scale library", kManageScalesCommand, LookOnce},
        {"patient management", kManagePatientsCommand, LookAfterChoosingPatient},
        {"doctors", kManageDoctorsCommand, LookOnce},
        {"departments", kManageDepartmentsCommand, LookOnce},
        {"careers", kManageCareersCommand, LookOnce},
        {"system settings", kSystemSettingsCommand, LookOnce},
        {"about", kAboutCommand, LookOnce},
    };
    return cases;
}

} // namespace

// Every window of the module shows its whole texts at the program's font with long everyday
// values in them, and none changes its size by itself as they come and go.
class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<ModuleFixture>();
        QVERIFY(m_fixture->isValid());
        QVERIFY(m_fixture->folder().folder().copyFromBuild(QStringLiteral("appResource")));
        CDataContext &context = m_fixture->context();
        QVERIFY(context.GetListCache().AddCareer(kCareer));
        QVERIFY(m_fixture->addCurrentPatient(kNumber, kName, kRecordName));
        CPatientExData *patient = context.GetCurrentPatient();
        patient->Career = kCareer;
        QVERIFY(context.UpdatePatient(kNumber, *patient));
        CMedicalRecord *record = patient->GetCurrentRecord();
        record->Department = kDepartment;
        record->Doctor = kDoctor;
        record->SetDiagnosis(QStringLiteral("中度抑郁发作"));
        // views and cutScaleNameHasTip pick this scale out of the navigation tree.
        record->AddScale(kPhq9);
        record->AddScale(kGad7);
        QVERIFY(record->Save());
        QVERIFY(m_fixture->makeViews());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // Runs after every row, so that a handler still waiting for a dialog, or messages already
    // gathered, do not carry over into the next one.
    void cleanup()
    {
        CancelModalAnswers();
        m_fixture->messages().Clear();
    }

    void windows_data()
    {
        // Just the position goes through the test table; windows() takes the case itself from the
        // list.
        QTest::addColumn<int>("index");
        for (int i = 0; i < WindowCases().size(); ++i)
            QTest::newRow(WindowCases()[i].name) << i;
    }

    void windows()
    {
        QFETCH(int, index);
        const WindowCase &windowCase = WindowCases()[index];
        // Tells a window that never opened from one without faults: in both cases the list of
        // faults stays empty.
        bool shown = false;
        QStringList faults;
        // Must be registered before the command is sent, as OnCommand returns only after the modal
        // dialog has closed. For the same reason the locals captured by reference are still alive
        // when the handler runs.
        WhenModalShown<QDialog>([&](QDialog *dialog) {
            shown = true;
            Walk walk(dialog);
            windowCase.walk(walk, dialog);
            // Copied out because the walk ends with the handler. The checks wait until after the
            // command: a failing QVERIFY in here would leave only the handler, before reject() is
            // reached.
            faults = walk.faults;
            // Ends the dialog's modal loop, which lets OnCommand return.
            dialog->reject();
        });
        m_fixture->module().OnCommand(windowCase.command);
        QVERIFY(shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Message boxes of short texts are as wide as their captions need.
    void messageBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("submitted") << QStringLiteral("提交成功.") << kPromptCaption;
        QTest::newRow("save failed") << QStringLiteral("保存失败") << kPromptCaption;
        QTest::newRow("ask to save") << QStringLiteral("是否保存修改") << kConfirmCaption;
        QTest::newRow("start-up") << QStringLiteral("无法连接数据库") << kConnectFailedCaption;
    }

    void messageBoxes()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        const std::unique_ptr<QMessageBox> box =
            NewMessageBox(MessageBoxRequest{nullptr, text, caption, QMessageBox::Ok, QMessageBox::Information});
        // show() returns at once where exec() would wait for an answer, so no handler is needed. A
        // message box is a dialog, so Walk shrinks it to its minimum size before the look.
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        Walk walk(box.get());
        walk.Look(QStringLiteral("shown"));
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join(u'\n')));
    }

    // The two views as the shell shows them, with a scale of four-option topics being answered.
    void views()
    {
        CLeftViewDlg *left = m_fixture->module().GetLeftView();
        CMainDlg *main = m_fixture->module().GetMainView();
        left->RebuildTree();
        left->show();
        main->resize(900, 600);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // Both walks start before the scale is chosen, so that their reference sizes are those
        // from before the topics appear.
        Walk leftWalk(left);
        Walk mainWalk(main);
        auto *tree = left->findChild<CCheckTreeCtrl *>();
        tree->setCurrentItem(TreeItemOf(tree, kPhq9));
        leftWalk.Look(QStringLiteral("scale chosen"));
        mainWalk.Look(QStringLiteral("scale chosen"));
        QVERIFY2((leftWalk.faults + mainWalk.faults).isEmpty(),
                 qPrintable((leftWalk.faults + mainWalk.faults).join(u'\n')));
    }

    // A scale's name cut by a narrow navigation pane shows whole in the tip over it.
    void cutScaleNameHasTip()
    {
        CLeftViewDlg *left = m_fixture->module().GetLeftView();
        left->RebuildTree();
        left->resize(200, 400);
        left->show();
        QVERIFY(QTest::qWaitForWindowExposed(left));
        auto *tree = left->findChild<CCheckTreeCtrl *>();
        QTreeWidgetItem *item = TreeItemOf(tree, kPhq9);
        QVERIFY(item);
        const QRect place = tree->visualItemRect(item);
        // Makes sure that the name really is cut, or the tip would prove nothing. Either the item
        // runs past the visible width, such as a right edge at 240 in a viewport of 190, or the
        // name is wider than the item's own place.
        QVERIFY(place.right() > tree->viewport()->width()
                || tree->fontMetrics().horizontalAdvance(kPhq9Name) > place.width());
        // Sent straight to the viewport, which gets the mouse events of an item view, so the test
        // need not move the pointer and wait. The event carries the same point twice, in viewport
        // and in screen coordinates.
        QHelpEvent over(QEvent::ToolTip, place.center(), tree->viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(tree->viewport(), &over);
        QTRY_COMPARE(QToolTip::text(), kPhq9Name);
        QToolTip::hideText();
    }

private:
    std::unique_ptr<ModuleFixture> m_fixture;
};

QTEST_MAIN(TestTextFit)
#include "tst_core_textfit.moc"
