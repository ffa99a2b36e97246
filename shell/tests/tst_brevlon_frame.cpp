/*
 * Runs the whole shell inside the test process with copies of the test module and checks it from
 * two sides: the state of the widgets and the call log the modules write. init() gives each test a
 * new ShellFixture; the test installs modules, sets options and menus, and then starts the shell
 * into m_app. What the modules read while starting must be set before that. Many tests end the
 * shell themselves with m_app.reset(), because the log and the folder can be examined only while
 * the fixture lives.
 */
#include "common/RibbonBar.h"
#include "shell/src/CaptionBar.h"
#include "shell/src/HealthApp.h"
#include "shell/src/HealthView.h"
#include "shell/src/MainFrame.h"
#include "shell/src/ModuleProxy.h"
#include "shell/src/OutlookBar.h"
#include "shell/tests/ShellFixture.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace brevlon;

// The shell with test modules in its program folder: tabs, ribbon menus, command forwarding,
// tab changes and the release of the modules.
class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modulesBecomeTabsInNameOrder();
    void firstTabIsActivated();
    void moduleWithoutNavigationWindowGetsNoTab();
    void buttonsForwardTheirRangeToTheCurrentModule_data();
    void buttonsForwardTheirRangeToTheCurrentModule();
    void tabChangeActivatesTheModule();
    void tabsAreRenamedInPlace();
    void moduleRefusingToBeLeftKeepsItsTab();
    void moduleRefusingToBecomeCurrentStaysHidden();
    void withoutCurrentModuleNothingIsForwarded();
    void failedInitialiseUnloadsWithoutRelease();
    void modulesAreReleasedInLoadOrder();
    void windowsLeftBehindGoBeforeTheLibrary();
    void moduleWithoutReleaseKeepsItsLibraryWhileItsWindowsLive();
    void missingMenuFileLeavesTheModuleWorking();
    void emptyCommentFolder();
    void setTitleChangesTheMainWindowTitle();
    void newDocumentActivatesTheFirstTabAgain();
    void openingADocumentActivatesTheFirstTabAgain();
    void f6MovesTheFocusBetweenThePanes();
    void captionBarStartsHiddenAndToggles();
    void shellCommandsFromAMenuFile();
    void applicationButtonExits();
    void outlookAnimationSetting();
    // Runs the application's event loop, so it comes last.
    void exitEndsTheProgramWhileAnotherWindowIsOpen();

private:
    bool installTwoModules();
    // Installs alpha and beta, sets the given options, and starts the shell.
    bool startWithTwoModules(std::initializer_list<std::pair<const char *, const char *>> options = {});
    CMainFrame *frame() const { return m_app->GetMainFrame(); }
    QWidget *findWidget(const QString &name) const;

    // Declared before m_app, so that even without cleanup() the shell would be destroyed before
    // the folder it runs in.
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<CHealthApp> m_app;
};

void TestFrame::init()
{
    m_fixture = std::make_unique<ShellFixture>();
}

void TestFrame::cleanup()
{
    // The shell has to go first: while it shuts down, the modules still read their options and
    // write to the log, and both end with the fixture. For a test that has already reset m_app
    // this does nothing.
    m_app.reset();
    m_fixture.reset();
}

// Searches the widgets of the whole process, so it also finds hidden windows and those without a
// parent, which a search below the main frame would miss. The first match wins, so a window left
// over from an earlier test could be taken for the present one. Null when there is none.
QWidget *TestFrame::findWidget(const QString &name) const
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

// alpha and beta with captions and menus, and a library that is no module between them.
bool TestFrame::installTwoModules()
{
    // The name b_plain sorts between the two modules, so the tests also show that a library
    // without the module exports leaves no gap: beta is still module 1.
    if (!m_fixture->installModule(QStringLiteral("alpha"))
        || !m_fixture->installModule(QStringLiteral("b_plain"), NOTAMODULE_PATH)
        || !m_fixture->installModule(QStringLiteral("beta")))
        return false;
    ShellFixture::setModuleOption(QStringLiteral("alpha"), "CAPTION", QStringLiteral("评测甲"));
    ShellFixture::setModuleOption(QStringLiteral("beta"), "CAPTION", QStringLiteral("评测乙"));
    // The ids of alpha's buttons lie on both sides of the forwarded range, 1143 to 2143: 1142 and
    // 2144 just outside, 1143 and 2143 on its ends, 1300 within. The second category is empty on
    // purpose.
    return m_fixture->writeMenu(QStringLiteral("alpha.xml"), R"(<resource><menu>
        <Category caption="甲一"><Panel caption="面板">
          <Button id="1142" caption="below"/><Button id="1143" caption="first"/>
          <Button id="2143" caption="last"/><Button id="2144" caption="above"/>
          <Button id="1300" caption="命令"/>
        </Panel></Category>
        <Category caption="甲二"/></menu>
        <QuickAccess><Command id="1300"/></QuickAccess></resource>)")
        && m_fixture->writeMenu(QStringLiteral("beta.xml"), R"(<resource><menu>
        <Category caption="乙一"><Panel caption="面板"><Button id="1400" caption="乙命令"/></Panel></Category>
        </menu></resource>)");
}

bool TestFrame::startWithTwoModules(std::initializer_list<std::pair<const char *, const char *>> options)
{
    if (!installTwoModules())
        return false;
    // Set before the start, because options such as FAIL_INIT and NO_NAVIGATION are read while the
    // shell loads its modules. Each takes the default value "1".
    for (const auto &[module, option] : options)
        ShellFixture::setModuleOption(QString::fromLatin1(module), option);
    m_app = m_fixture->start();
    // Reports failure as a bool, since QVERIFY would leave only this helper and the test would run
    // on; the tests wrap the call in QVERIFY instead.
    return m_app != nullptr;
}

void TestFrame::modulesBecomeTabsInNameOrder()
{
    QVERIFY(startWithTwoModules());

    COutlookBar *bar = frame()->GetNavigationBar();
    QCOMPARE(bar->windowTitle(), QStringLiteral("快捷方式"));
    QCOMPARE(bar->GetTabCount(), 2);
    QCOMPARE(bar->GetTabLabel(0), QStringLiteral("评测甲"));
    QCOMPARE(bar->GetTabLabel(1), QStringLiteral("评测乙"));
    QVERIFY(!bar->GetTabButton(0)->icon().isNull());
    QCOMPARE(frame()->GetModuleManager().GetModuleCount(), 2);
    // The navigation windows are the tabs' pages.
    QVERIFY(bar->isAncestorOf(findWidget(QStringLiteral("nav-alpha"))));

    CRibbonBar *ribbon = frame()->GetRibbonBar();
    QStringList categories;
    for (int i = 0; i < ribbon->GetCategoryCount(); ++i)
        categories << ribbon->GetCategory(i)->GetName();
    // In module order first and file order second. The category without panels is there too.
    QCOMPARE(categories, (QStringList{QStringLiteral("甲一"), QStringLiteral("甲二"), QStringLiteral("乙一")}));
    QCOMPARE(ribbon->GetQuickAccessCommands(), QList<unsigned int>{1300});
    // The buttons outside the forwarded range are made as well; the range decides only whether
    // they are enabled.
    QCOMPARE(ribbon->GetCategory(0)->GetPanel(0)->GetCount(), 5);
}

void TestFrame::firstTabIsActivated()
{
    QVERIFY(startWithTwoModules());

    // Compared with module 0, which is alpha, the first by name.
    QCOMPARE(frame()->GetModuleManager().GetCurrentModule(), frame()->GetModuleManager().GetModule(0));
    QWidget *alphaWork = findWidget(QStringLiteral("work-alpha"));
    QWidget *betaWork = findWidget(QStringLiteral("work-beta"));
    QVERIFY(alphaWork && betaWork);
    // Both work windows are made at the start and placed in the view; becoming current only
    // changes which one is visible.
    QCOMPARE(alphaWork->parentWidget(), frame()->GetView());
    QCOMPARE(betaWork->parentWidget(), frame()->GetView());
    QVERIFY(alphaWork->isVisible());
    QVERIFY(!betaWork->isVisible());
    QCOMPARE(alphaWork->geometry(), frame()->GetView()->rect());
    // Every module was loaded, bound and initialised in name order.
    QCOMPARE(m_fixture->logMatching(QStringLiteral(" (Create|Initialise|SetFrame)$")),
             (QStringList{"alpha Create", "alpha Initialise", "alpha SetFrame", "beta Create", "beta Initialise",
                          "beta SetFrame"}));
    // Entering a module needs its consent, at the start too.
    QVERIFY(m_fixture->log().contains(QStringLiteral("alpha CanActivate 1 -> 1")));

    // The view's size reaches the work windows.
    frame()->resize(900, 700);
    // The new size reaches the child windows through events, which have to be processed before the
    // sizes are compared.
    QApplication::processEvents();
    QCOMPARE(alphaWork->size(), frame()->GetView()->size());
    QCOMPARE(betaWork->size(), frame()->GetView()->size());
}

void TestFrame::moduleWithoutNavigationWindowGetsNoTab()
{
    QVERIFY(startWithTwoModules({{"alpha", "NO_NAVIGATION"}}));

    COutlookBar *bar = frame()->GetNavigationBar();
    QCOMPARE(bar->GetTabCount(), 1);
    QCOMPARE(bar->GetTabLabel(0), QStringLiteral("评测乙"));
    CModuleManager &host = frame()->GetModuleManager();
    // Module and tab indexes part here: module 0 has no tab, written as -1, and module 1 owns tab
    // 0.
    QCOMPARE(host.GetModule(0)->GetTabIndex(), -1);
    QCOMPARE(host.GetModule(1)->GetTabIndex(), 0);
    // The first tab decides which module starts as current, not the first module.
    QCOMPARE(host.GetCurrentModule(), host.GetModule(1));
    // Its work window is made and kept hidden.
    QWidget *alphaWork = findWidget(QStringLiteral("work-alpha"));
    QVERIFY(alphaWork);
    QVERIFY(!alphaWork->isVisible());
}

// Takes both ends of the range, the neighbour outside each end, and one id within. The ids carry
// the u suffix because QTest insists that a value has exactly the type of its column.
void TestFrame::buttonsForwardTheirRangeToTheCurrentModule_data()
{
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<bool>("forwarded");
    QTest::newRow("1142") << 1142u << false;
    QTest::newRow("1143") << 1143u << true;
    QTest::newRow("1300") << 1300u << true;
    QTest::newRow("2143") << 2143u << true;
    QTest::newRow("2144") << 2144u << false;
}

void TestFrame::buttonsForwardTheirRangeToTheCurrentModule()
{
    QFETCH(unsigned int, id);
    QFETCH(bool, forwarded);
    QVERIFY(startWithTwoModules());

    QToolButton *button = frame()->GetRibbonBar()->FindButton(id);
    QVERIFY(button);
    // A command the shell cannot route is shown disabled.
    QCOMPARE(button->isEnabled(), forwarded);
    // Sent on two ways, straight to the frame and by a click on the button. A forwarded id is
    // therefore logged twice. For 1142 and 2144 the frame must drop the direct call, and the click
    // does nothing on a disabled button.
    frame()->OnCommand(id);
    button->click();
    const QString call = QStringLiteral("alpha OnCommand %1").arg(id);
    const QStringList expected = forwarded ? QStringList{call, call} : QStringList();
    QCOMPARE(m_fixture->logMatching(QStringLiteral("OnCommand")), expected);
}

void TestFrame::tabChangeActivatesTheModule()
{
    QVERIFY(startWithTwoModules());
    COutlookBar *bar = frame()->GetNavigationBar();
    CModuleManager &host = frame()->GetModuleManager();

    bar->GetTabButton(1)->click();
    QCOMPARE(bar->GetActiveTab(), 1);
    QCOMPARE(host.GetCurrentModule(), host.GetModule(1));
    // The work windows have changed places, and the check marks of the tab buttons must agree with
    // them.
    QVERIFY(findWidget(QStringLiteral("work-beta"))->isVisible());
    QVERIFY(!findWidget(QStringLiteral("work-alpha"))->isVisible());
    QVERIFY(bar->GetTabButton(1)->isChecked());
    QVERIFY(!bar->GetTabButton(0)->isChecked());
    // The module being left was asked twice, before and after the tab changed.
    QCOMPARE(m_fixture->logMatching(QStringLiteral("alpha CanActivate 0")).size(), 2);

    frame()->GetRibbonBar()->FindButton(1400)->click();
    // The ribbon shows the buttons of both modules at once, but the command goes to the current
    // one, which is beta after the click.
    QCOMPARE(m_fixture->logMatching(QStringLiteral("OnCommand")), QStringList{"beta OnCommand 1400"});
}

void TestFrame::tabsAreRenamedInPlace()
{
    QVERIFY(startWithTwoModules());
    COutlookBar *bar = frame()->GetNavigationBar();
    // The double click opens a line editor inside the tab's button, where findChild picks it up.
    QTest::mouseDClick(bar->GetTabButton(1), Qt::LeftButton);
    auto *editor = bar->GetTabButton(1)->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("评测乙"));
    // Emptied first, so that the typed text does not join the old label.
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("renamed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(bar->GetTabLabel(1), QStringLiteral("renamed"));
    // Renaming is no tab change.
    QCOMPARE(bar->GetActiveTab(), 0);
}

void TestFrame::moduleRefusingToBeLeftKeepsItsTab()
{
    QVERIFY(startWithTwoModules({{"alpha", "REFUSE_LEAVE"}}));
    COutlookBar *bar = frame()->GetNavigationBar();

    // Tried twice, because the first refusal must leave the bar in a state from which the second
    // click is refused in the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bar->GetTabButton(1)->click();
        QCOMPARE(bar->GetActiveTab(), 0);
        QVERIFY(bar->GetTabButton(0)->isChecked());
        QVERIFY(!bar->GetTabButton(1)->isChecked());
        QCOMPARE(frame()->GetModuleManager().GetCurrentModule(), frame()->GetModuleManager().GetModule(0));
        QVERIFY(findWidget(QStringLiteral("work-alpha"))->isVisible());
    }
    // beta has no refusal set, so had it been asked it would have logged this line. Its absence
    // shows that alpha's refusal ends the change before beta's turn.
    QVERIFY(!m_fixture->log().contains(QStringLiteral("beta CanActivate 1 -> 1")));
}

void TestFrame::moduleRefusingToBecomeCurrentStaysHidden()
{
    QVERIFY(startWithTwoModules({{"beta", "REFUSE_ENTER"}}));
    COutlookBar *bar = frame()->GetNavigationBar();
    CModuleManager &host = frame()->GetModuleManager();

    bar->GetTabButton(1)->click();
    // Unlike a refusal to be left, this one comes after the tab has changed: tab 1 is active while
    // module 0 remains current. The view shows neither work window in that state.
    QCOMPARE(bar->GetActiveTab(), 1);
    QCOMPARE(host.GetCurrentModule(), host.GetModule(0));
    QVERIFY(!findWidget(QStringLiteral("work-alpha"))->isVisible());
    QVERIFY(!findWidget(QStringLiteral("work-beta"))->isVisible());
    // OnActivate must not be called for a module that has refused.
    QVERIFY(!m_fixture->log().contains(QStringLiteral("beta OnActivate 1")));

    // Commands still go to the module that stayed current; going back shows it again.
    frame()->OnCommand(1300);
    QVERIFY(m_fixture->log().contains(QStringLiteral("alpha OnCommand 1300")));
    bar->GetTabButton(0)->click();
    QCOMPARE(bar->GetActiveTab(), 0);
    QVERIFY(findWidget(QStringLiteral("work-alpha"))->isVisible());
}

void TestFrame::withoutCurrentModuleNothingIsForwarded()
{
    QVERIFY(startWithTwoModules({{"alpha", "REFUSE_ENTER"}}));
    COutlookBar *bar = frame()->GetNavigationBar();

    // The only candidate at the start is the first tab's module. When it refuses, beta is not
    // tried in its place.
    QCOMPARE(frame()->GetModuleManager().GetCurrentModule(), nullptr);
    frame()->OnCommand(1300);
    frame()->GetRibbonBar()->FindButton(1400)->click();
    // Covers a command that has no module to go to, both sent directly and clicked in beta's own
    // part of the ribbon.
    QVERIFY(m_fixture->logMatching(QStringLiteral("OnCommand")).isEmpty());
    // Without a current module the navigation bar refuses every tab change.
    bar->GetTabButton(1)->click();
    QCOMPARE(bar->GetActiveTab(), 0);
    // beta would have agreed, so the missing line shows that it was not even asked.
    QVERIFY(!m_fixture->log().contains(QStringLiteral("beta CanActivate 1 -> 1")));
}

void TestFrame::failedInitialiseUnloadsWithoutRelease()
{
    QVERIFY(startWithTwoModules({{"alpha", "FAIL_INIT"}}));

    // The failed module is not counted, and beta moves up to be module 0 with tab 0.
    QCOMPARE(frame()->GetModuleManager().GetModuleCount(), 1);
    QCOMPARE(frame()->GetNavigationBar()->GetTabCount(), 1);
    QCOMPARE(frame()->GetNavigationBar()->GetTabLabel(0), QStringLiteral("评测乙"));
    // The one category is beta's; the menu file of alpha exists but is not applied.
    QCOMPARE(frame()->GetRibbonBar()->GetCategoryCount(), 1);
    // Looks at the memory map of the process, so it tells whether the library is really gone and
    // not just forgotten by the shell. The plain library has been unloaded as well.
    QVERIFY(!m_fixture->isMapped(QStringLiteral("alpha")));
    QVERIFY(!m_fixture->isMapped(QStringLiteral("b_plain")));
    QVERIFY(m_fixture->isMapped(QStringLiteral("beta")));

    m_app.reset();
    // Checked after the shell has ended, so that calls made during the shutdown would show. After
    // the failed Initialise there is no SetFrame, no Uninitialise and no release.
    QCOMPARE(m_fixture->logMatching(QStringLiteral("^alpha ")), (QStringList{"alpha Create", "alpha Initialise"}));
}

void TestFrame::modulesAreReleasedInLoadOrder()
{
    QVERIFY(startWithTwoModules());
    // Ends the shell while the fixture still holds the log.
    m_app.reset();

    // Each module goes through its whole release before the next one starts; the steps are not
    // interleaved.
    QCOMPARE(m_fixture->logMatching(QStringLiteral(" (Uninitialise|Release|Destroy)$")),
             (QStringList{"alpha Uninitialise", "alpha Release", "alpha Destroy", "beta Uninitialise", "beta Release",
                          "beta Destroy"}));
    const QStringList log = m_fixture->log();
    // The modules heard about their parents going more than once, all before their release.
    for (const QString &module : {QStringLiteral("alpha"), QStringLiteral("beta")}) {
        // The first step of the release serves as the dividing point for the comparisons below.
        // The list checked above has shown that the line exists, so this is not -1.
        const qsizetype released = log.indexOf(module + QStringLiteral(" Uninitialise"));
        QVERIFY(log.filter(module + QStringLiteral(" OnNavigationWndDestroy")).size() >= 2);
        QVERIFY(log.filter(module + QStringLiteral(" OnWorkWndDestroy")).size() >= 2);
        QVERIFY(log.lastIndexOf(module + QStringLiteral(" OnNavigationWndDestroy")) < released);
        QVERIFY(log.lastIndexOf(module + QStringLiteral(" OnWorkWndDestroy")) < released);
        // The module's windows went with the module, not with the shell's windows.
        QVERIFY(log.indexOf(QStringLiteral("nav-") + module + QStringLiteral(" destroyed")) > released);
        QVERIFY(log.indexOf(QStringLiteral("work-") + module + QStringLiteral(" destroyed")) > released);
        QVERIFY(!m_fixture->isMapped(module));
    }
}

void TestFrame::windowsLeftBehindGoBeforeTheLibrary()
{
    QVERIFY(startWithTwoModules({{"alpha", "LEAK_WINDOWS"}}));
    m_app.reset();

    const QStringList log = m_fixture->log();
    // With LEAK_WINDOWS the module's destructor leaves its windows alone, so the shell has to
    // delete them. It must do so between the destructor and the unloading, because the handler
    // that logs "destroyed" is code of the library.
    QVERIFY(log.indexOf(QStringLiteral("nav-alpha destroyed")) > log.indexOf(QStringLiteral("alpha Destroy")));
    QVERIFY(log.indexOf(QStringLiteral("work-alpha destroyed")) > log.indexOf(QStringLiteral("alpha Destroy")));
    QVERIFY(!findWidget(QStringLiteral("nav-alpha")));
    QVERIFY(!findWidget(QStringLiteral("work-alpha")));
    // Keeping the library loaded would also avoid the trouble, so the test insists that it is
    // gone.
    QVERIFY(!m_fixture->isMapped(QStringLiteral("alpha")));
}

void TestFrame::moduleWithoutReleaseKeepsItsLibraryWhileItsWindowsLive()
{
    // installTwoModules() would copy the ordinary library, while alpha has to be the build without
    // the release function here.
    QVERIFY(m_fixture->installModule(QStringLiteral("alpha"), TESTMODULE_NORELEASE_PATH));
    QVERIFY(m_fixture->installModule(QStringLiteral("beta")));
    m_app = m_fixture->start();
    QVERIFY(m_app);
    m_app.reset();

    // Without that function alpha is not even uninitialised, while beta is released as usual.
    QVERIFY(m_fixture->logMatching(QStringLiteral("^alpha (Uninitialise|Release|Destroy)")).isEmpty());
    QCOMPARE(m_fixture->logMatching(QStringLiteral("^beta (Uninitialise|Release)")),
             (QStringList{"beta Uninitialise", "beta Release"}));
    // The unreleased module still owns its windows, so its code stays loaded for them.
    QWidget *navigation = findWidget(QStringLiteral("nav-alpha"));
    QVERIFY(navigation);
    // The shell has taken the window out of its own before they were destroyed; as a child it
    // would have been deleted with them.
    QCOMPARE(navigation->parentWidget(), nullptr);
    QVERIFY(m_fixture->isMapped(QStringLiteral("alpha")));
    QVERIFY(!m_fixture->isMapped(QStringLiteral("beta")));
    // The later tests look windows up by name.
    delete navigation;
    delete findWidget(QStringLiteral("work-alpha"));
}

void TestFrame::missingMenuFileLeavesTheModuleWorking()
{
    QVERIFY(m_fixture->installModule(QStringLiteral("alpha")));
    m_app = m_fixture->start();
    QVERIFY(m_app);

    QCOMPARE(frame()->GetNavigationBar()->GetTabCount(), 1);
    // No menu was written, so reading it fails and the ribbon stays empty, but the module keeps
    // its tab.
    QCOMPARE(frame()->GetRibbonBar()->GetCategoryCount(), 0);
    // Forwarding depends on the id alone: 1500 lies in the range and needs no button.
    frame()->OnCommand(1500);
    QCOMPARE(m_fixture->logMatching(QStringLiteral("OnCommand")), QStringList{"alpha OnCommand 1500"});
}

void TestFrame::emptyCommentFolder()
{
    // The fixture creates the comment folder, and nothing is installed in it.
    m_app = m_fixture->start();
    QVERIFY(m_app);

    QCOMPARE(frame()->GetModuleManager().GetModuleCount(), 0);
    QCOMPARE(frame()->GetNavigationBar()->GetTabCount(), 0);
    QCOMPARE(frame()->GetRibbonBar()->GetCategoryCount(), 0);
    QCOMPARE(frame()->windowTitle(), QStringLiteral("Brevlon"));
    // An id in the module range with no module to take it must be dropped and leave the window
    // open.
    frame()->OnCommand(1300);
    QVERIFY(frame()->isVisible());
}

void TestFrame::setTitleChangesTheMainWindowTitle()
{
    QVERIFY(startWithTwoModules({{"alpha", "SET_TITLE"}}));

    QCOMPARE(frame()->windowTitle(), QStringLiteral("Brevlon"));
    // With SET_TITLE the module sets the title from within OnCommand, through the frame it
    // received earlier.
    frame()->OnCommand(1300);
    QCOMPARE(frame()->windowTitle(), QStringLiteral("标题-命令"));
    QCOMPARE(frame()->GetFrameTitle(), QStringLiteral("标题-命令"));
    CModuleManager &host = frame()->GetModuleManager();
    // These two calls of the host's interface take null pointers and answer false.
    QCOMPARE(host.ReservedA(nullptr), false);
    QCOMPARE(host.ReservedB(nullptr, nullptr), false);
}

void TestFrame::newDocumentActivatesTheFirstTabAgain()
{
    QVERIFY(startWithTwoModules());
    CModuleManager &host = frame()->GetModuleManager();
    frame()->GetNavigationBar()->GetTabButton(1)->click();
    QCOMPARE(host.GetCurrentModule(), host.GetModule(1));

    frame()->activateWindow();
    // Qt delivers keyboard shortcuts only to the active window, so the key press has to wait for
    // the activation.
    QVERIFY(QTest::qWaitForWindowActive(frame()));
    QTest::keyClick(frame(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(host.GetCurrentModule(), host.GetModule(0));
    QVERIFY(findWidget(QStringLiteral("work-alpha"))->isVisible());
    QVERIFY(!findWidget(QStringLiteral("work-beta"))->isVisible());
    // The new document has no file, so the title is the program's name alone.
    QCOMPARE(frame()->windowTitle(), QStringLiteral("Brevlon"));
}

void TestFrame::openingADocumentActivatesTheFirstTabAgain()
{
    QVERIFY(startWithTwoModules());
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("记录.txt"), "anything"));
    frame()->GetNavigationBar()->GetTabButton(1)->click();

    // The file dialog runs its own event loop inside OnCommand, which returns only when the dialog
    // is closed. The answer is therefore queued beforehand, and the timer fires within the
    // dialog's loop.
    QTimer::singleShot(0, this, [this] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->setDirectory(m_fixture->folder().path());
        dialog->selectFile(QStringLiteral("记录.txt"));
        // accept is a protected slot of QFileDialog, so it is called by its name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    frame()->OnCommand(57601);
    // Opening a file puts its name in front of the program's name and, like a new document, goes
    // back to the first tab.
    QCOMPARE(frame()->windowTitle(), QStringLiteral("记录.txt - Brevlon"));
    QCOMPARE(frame()->GetModuleManager().GetCurrentModule(), frame()->GetModuleManager().GetModule(0));
    QVERIFY(findWidget(QStringLiteral("work-alpha"))->isVisible());

    // The document holds nothing: Ctrl+S asks nothing and never empties the opened file.
    frame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame()));
    QWidget *modal = nullptr;
    // Closes a dialog that should not appear, so that the test fails at the comparison below
    // instead of waiting in the dialog. The pointer serves only for that comparison.
    QTimer::singleShot(0, this, [&] {
        if ((modal = QApplication::activeModalWidget()))
            modal->close();
    });
    QTest::keyClick(frame(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(modal, nullptr);
    QFile opened(m_fixture->folder().filePath(QStringLiteral("记录.txt")));
    QVERIFY(opened.open(QIODevice::ReadOnly));
    QCOMPARE(opened.readAll(), QByteArray("anything"));
}

void TestFrame::f6MovesTheFocusBetweenThePanes()
{
    QVERIFY(startWithTwoModules());
    frame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame()));
    // Gives the first F6 a known pane to start from.
    frame()->GetView()->setFocus();

    QTest::keyClick(frame(), Qt::Key_F6);
    // The focus may rest on any widget inside the pane, so the test asks for the ancestor and not
    // for one widget.
    QVERIFY(frame()->GetNavigationBar()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(frame(), Qt::Key_F6, Qt::ShiftModifier);
    QVERIFY(frame()->GetView()->isAncestorOf(QApplication::focusWidget()));
}

void TestFrame::captionBarStartsHiddenAndToggles()
{
    // The caption bar is made when it is first shown.
    const auto captionShown = [this] {
        // Looked up at each call, as the toolbar does not exist before its first showing; a
        // missing one counts as hidden.
        const QToolBar *area = frame()->findChild<QToolBar *>(QStringLiteral("captionArea"));
        return area && area->isVisible();
    };
    m_app = m_fixture->start();
    QVERIFY(m_app);
    QVERIFY(frame()->isVisible());
    QVERIFY(!captionShown());
    QVERIFY(frame()->statusBar()->isVisible());

    frame()->OnCommand(221);
    QVERIFY(captionShown());
    QVERIFY(frame()->GetCaptionBar()->isVisible());
    QVERIFY(frame()->GetCaptionBar()->findChild<QLabel *>()->parentWidget());
    frame()->OnCommand(221);
    QVERIFY(!captionShown());
    frame()->OnCommand(221);
    QVERIFY(captionShown());
    // Back to hidden, the state from which the last part of the test shows the bar once more.
    frame()->OnCommand(221);

    frame()->OnCommand(59393);
    // The status bar starts visible, so its command works the other way round: the first call
    // hides it.
    QVERIFY(frame()->statusBar()->isHidden());
    frame()->OnCommand(59393);
    QVERIFY(frame()->statusBar()->isVisible());

    // The next start begins with the same layout.
    frame()->OnCommand(221);
    // The shell ends with the caption bar shown. The second start uses the same profile folder,
    // and the bar must be hidden again all the same.
    m_app.reset();
    m_app = m_fixture->start();
    QVERIFY(m_app);
    QVERIFY(!captionShown());
}

void TestFrame::shellCommandsFromAMenuFile()
{
    QVERIFY(m_fixture->installModule(QStringLiteral("alpha")));
    // None of these ids lies between 1143 and 2143, so each is a matter for the shell and not for
    // alpha. The last two, 57643 and 57603, are the ones without a handler.
    QVERIFY(
        m_fixture->writeMenu(QStringLiteral("alpha.xml"), R"(<resource><menu><Category caption="壳"><Panel caption="p">
        <Button id="57664" caption="关于"/><Button id="32772" caption="导航"/><Button id="221" caption="标题栏"/>
        <Button id="57609" caption="打印预览"/><Button id="57607" caption="打印"/><Button id="58112" caption="关闭"/>
        <Button id="57643" caption="撤消"/><Button id="57603" caption="保存"/>
        </Panel></Category></menu></resource>)"));
    m_app = m_fixture->start();
    QVERIFY(m_app);
    CRibbonBar *ribbon = frame()->GetRibbonBar();

    QString aboutTitle;
    QString aboutName;
    // The About box is modal, so the click below returns only after this has run and closed the
    // box. Its texts are copied out because the dialog cannot be asked afterwards.
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        aboutTitle = dialog->windowTitle();
        if (auto *name = dialog->findChild<QLabel *>(QStringLiteral("aboutName")))
            aboutName = name->text();
        dialog->close();
    });
    ribbon->FindButton(57664)->click();
    QCOMPARE(aboutTitle, QStringLiteral("关于"));
    QCOMPARE(aboutName, QStringLiteral("朗梧 1.0"));

    // Closed directly and not by a command, so that the button's work is to bring the bar back.
    frame()->GetNavigationBar()->close();
    QVERIFY(frame()->GetNavigationBar()->isHidden());
    ribbon->FindButton(32772)->click();
    QVERIFY(frame()->GetNavigationBar()->isVisible());

    ribbon->FindButton(221)->click();
    QVERIFY(frame()->GetCaptionBar()->isVisible());

    bool previewShown = false;
    QTimer::singleShot(0, this, [&] {
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            // Recorded while the preview is open, since it is closed again before the click
            // returns.
            previewShown = true;
            preview->close();
        }
    });
    ribbon->FindButton(57609)->click();
    QVERIFY(previewShown);
    // Print and close-preview are taken by the view, which does nothing with them: their buttons
    // work and nothing happens.
    QWidget *modal = nullptr;
    for (unsigned int id : {57607u, 58112u}) {
        QVERIFY(ribbon->FindButton(id)->isEnabled());
        // Runs during processEvents, after the click, and would note any modal dialog the command
        // had opened.
        QTimer::singleShot(0, this, [&] { modal = QApplication::activeModalWidget(); });
        ribbon->FindButton(id)->click();
        QApplication::processEvents();
        QCOMPARE(modal, nullptr);
    }
    QVERIFY(frame()->isVisible());
    // Commands nothing handles (undo, and save: the document holds nothing to save) are shown
    // disabled.
    QVERIFY(!ribbon->FindButton(57643)->isEnabled());
    QVERIFY(!ribbon->FindButton(57603)->isEnabled());
    // alpha is current throughout, yet none of the clicks reached it.
    QVERIFY(m_fixture->logMatching(QStringLiteral("OnCommand")).isEmpty());
}

void TestFrame::applicationButtonExits()
{
    m_app = m_fixture->start();
    QVERIFY(m_app);
    QMenu *mainPanel = frame()->GetRibbonBar()->GetMainPanel();
    const QList<QAction *> actions = mainPanel->actions();
    // value() gives null for an empty menu, which QVERIFY then reports, where indexing would be
    // undefined.
    QAction *exit = actions.value(0);
    QVERIFY(exit);
    QCOMPARE(exit->text(), QStringLiteral("退出(&X)"));
    QCOMPARE(frame()->GetRibbonBar()->GetApplicationButton()->toolTip(), QStringLiteral("文件"));
    // No event loop of the application runs here, so the test sees only that the main window
    // closes.
    exit->trigger();
    QVERIFY(!frame()->isVisible());
}

void TestFrame::outlookAnimationSetting()
{
    m_app = m_fixture->start();
    QVERIFY(m_app);
    QVERIFY(frame()->GetNavigationBar()->IsAnimationEnabled());
    m_app.reset();

    // Goes to the fixture's own profile folder, to which the constructor has redirected the user's
    // settings.
    QSettings(QStringLiteral("Zembu"), QStringLiteral("scale"))
        .setValue(QStringLiteral("Brevlon/Workspace/OutlookAnimation"), 0);
    // The setting is read at the start, so a new shell is needed. With nothing stored the
    // animation was on; 0 switches it off.
    m_app = m_fixture->start();
    QVERIFY(m_app);
    QVERIFY(!frame()->GetNavigationBar()->IsAnimationEnabled());
}

void TestFrame::exitEndsTheProgramWhileAnotherWindowIsOpen()
{
    m_app = m_fixture->start();
    QVERIFY(m_app);
    // A top-level window of a module, such as a modeless preview.
    QWidget moduleWindow;
    moduleWindow.show();

    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Should the exit fail, the loop would run on; after 10000 ms this ends it with 1, and the
    // comparison with 0 fails.
    connect(&watchdog, &QTimer::timeout, this, [] { QApplication::exit(1); });
    watchdog.start(10000);
    // Queued, so that the command arrives while exec() is running, as it does for a user.
    QTimer::singleShot(0, this, [this] { frame()->OnCommand(57665); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!frame()->isVisible());
}

QTEST_MAIN(TestFrame)

#include "tst_brevlon_frame.moc"
