/*
 * Builds the main window around the module host and routes its commands. The constructor starts
 * loading the module libraries; OnCreate must follow before the window is used, and creates the
 * ribbon, the view and the navigation bar. Ribbon, caption bar and shortcuts all send command ids
 * to OnCommand, which gives module commands to the host, handles the window's own and emits
 * applicationCommand for the rest that the application serves. The panes use the host until they
 * are destroyed, so the destructor removes them by hand.
 */
#include "shell/src/MainFrame.h"

#include "common/RibbonBar.h"
#include "shell/src/CaptionBar.h"
#include "shell/src/HealthView.h"
#include "shell/src/ModuleProxy.h"
#include "shell/src/OutlookBar.h"
#include "shell/src/ShellCommands.h"
#include "shell/src/ShellIcons.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

namespace brevlon {

namespace {

constexpr int kNavigationBarWidth = 250;

} // namespace

CMainFrame::CMainFrame(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent), m_host(programFolder), m_title(QString::fromUtf16(kApplicationTitle))
{
    // Turns off the menu in which QMainWindow would offer to show and hide its docks and tool
    // bars.
    setContextMenuPolicy(Qt::NoContextMenu);
    // The module libraries load while the frame is built.
    m_host.PreloadModules(ModuleFolder());
    setWindowIcon(ProgramIcon());
    m_host.SetTitleHandler([this](const QString &title) { SetFrameTitle(title); });
}

CMainFrame::~CMainFrame()
{
    // The modules hear that their parents go, their windows are taken out, and only then do
    // the shell's windows go (telling the modules once more); the host, destroyed after this,
    // releases the modules.
    m_host.NotifyNavigationWndDestroy();
    m_host.NotifyWorkWndDestroy();
    m_host.DetachWindows();
    // Leaving the panes to the base class would delete them after m_host is gone, while the view's
    // destructor still calls the host.
    delete m_navigationBar;
    delete m_view;
}

bool CMainFrame::OnCreate()
{
    InitializeRibbon();
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    m_view = new CHealthView(&m_host, this);
    setCentralWidget(m_view);

    if (!CreateOutlookBar(kNavigationBarWidth))
        return false;
    // Must come after CreateOutlookBar, which loads the modules whose menus are added here.
    m_host.LoadMenus(m_ribbon);
    m_ribbon->SetCommandEnabler([this](unsigned int id) { return IsCommandHandled(id); });
    InstallShortcuts();
    OnUpdateFrameTitle(QString());
    return true;
}

QString CMainFrame::ModuleFolder() const
{
    // The program folder already ends in '/', so "/opt/app/" gives "/opt/app/comment/".
    return m_host.GetProgramFolder() + QStringLiteral("comment/");
}

void CMainFrame::InitializeRibbon()
{
    m_ribbon = new CRibbonBar(this);
    m_ribbon->setObjectName(QStringLiteral("ribbonBar"));
    setMenuWidget(m_ribbon);
    const QString fileText = QStringLiteral("文件");
    // windowIcon() is the icon set in the constructor, so that has to happen first.
    m_ribbon->SetApplicationButton(windowIcon(), QStringLiteral("\nf"), fileText);
    m_ribbon->AddToMainPanel(kCmdAppExit, QStringLiteral("退出(&X)"), ExitIcon());
    m_ribbon->AddMainPanelSeparator();
    connect(m_ribbon, &CRibbonBar::commandTriggered, this, &CMainFrame::OnCommand);
}

// Loads the modules, then gives each one that has a navigation window a tab. The image list and
// the parent for the windows are set before the first window is asked for.
bool CMainFrame::CreateOutlookBar(int width)
{
    m_navigationBar = new COutlookBar(&m_host, QStringLiteral("快捷方式"), this);
    m_navigationBar->setObjectName(QStringLiteral("navigationBar"));
    m_navigationBar->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable
                                 | QDockWidget::DockWidgetClosable);
    m_navigationBar->EnableInPlaceEdit(true);
    addDockWidget(Qt::LeftDockWidgetArea, m_navigationBar);
    resizeDocks({m_navigationBar}, {width}, Qt::Horizontal);

    m_host.LoadModules(ModuleFolder());
    m_navigationBar->SetImageList(&m_host.GetImageList());
    m_host.SetNavigationParent(m_navigationBar->GetPageParent());
    for (int i = 0; i < m_host.GetModuleCount(); ++i) {
        CCommentModuleProxy *proxy = m_host.GetModule(i);
        QWidget *navigation = proxy->GetNavigationWnd();
        if (!navigation)
            continue;
        const QString caption = proxy->GetCaption();
        // The count before AddTab is the index of the tab about to be added. It can differ from i:
        // if module 1 has no navigation window, module 2 gets tab 1.
        proxy->SetTabIndex(m_navigationBar->GetTabCount());
        m_navigationBar->AddTab(navigation, caption, proxy->GetImageIndex());
    }
    m_navigationBar->RecalcLayout();

    const QSettings profile(QStringLiteral("Zembu"), QStringLiteral("scale"));
    // Without a stored value the animation is on; a stored text that is not a number reads as 0
    // and turns it off.
    m_navigationBar->EnableAnimation(profile.value(QStringLiteral("Brevlon/Workspace/OutlookAnimation"), 1).toInt()
                                     != 0);
    return true;
}

// The caption bar is hidden after every start; it is made when it is first shown.
void CMainFrame::CreateCaptionBar()
{
    m_captionBar = new CCaptionBar(this);
    connect(m_captionBar, &CCaptionBar::commandTriggered, this, &CMainFrame::OnCommand);
    // The tool bar gives the caption bar a place in the frame's top area. Its pointer also tells
    // LoadState and ToggleCaptionBar whether the caption bar has been made.
    m_captionArea = new QToolBar(this);
    m_captionArea->setObjectName(QStringLiteral("captionArea"));
    m_captionArea->setMovable(false);
    m_captionArea->setFloatable(false);
    m_captionArea->setContentsMargins(0, 0, 0, 0);
    m_captionArea->setStyleSheet(QStringLiteral("QToolBar { border: none; padding: 0; spacing: 0; }"));
    m_captionArea->addWidget(m_captionBar);
    addToolBar(Qt::TopToolBarArea, m_captionArea);
}

void CMainFrame::InstallShortcuts()
{
    const std::pair<QKeySequence, unsigned int> shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), kCmdFileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), kCmdFileOpen},
        {QKeySequence(Qt::Key_F6), kCmdNextPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), kCmdPrevPane},
    };
    for (const auto &[keys, id] : shortcuts) {
        auto *shortcut = new QShortcut(keys, this);
        // A plain copy, because older C++ standards do not let a lambda capture a structured
        // binding.
        const unsigned int command = id;
        connect(shortcut, &QShortcut::activated, this, [this, command] { OnCommand(command); });
    }
}

void CMainFrame::LoadState()
{
    if (m_captionArea)
        m_captionArea->hide();
    statusBar()->show();
}

// Tells the ribbon which commands to enable, so it must be kept in step with OnCommand. An id in
// the range at the end that has no case there is enabled but does nothing.
bool CMainFrame::IsCommandHandled(unsigned int id) const
{
    switch (id) {
    case kCmdViewCaptionBar:
    case kCmdViewStatusBar:
    case kCmdAppExit:
    case kCmdAppAbout:
    case kCmdFileNew:
    case kCmdFileOpen:
    case kCmdNextPane:
    case kCmdPrevPane:
    case kCmdFilePrintPreview:
    case kCmdFilePrint:
    case kCmdPreviewClose:
        return true;
    default:
        return IsModuleCommand(id) || (id >= kCmdShowNavigationBar && id <= kCmdLastControlCommand);
    }
}

void CMainFrame::OnCommand(unsigned int id)
{
    // Module ids are tested first, so they never reach the switch.
    if (IsModuleCommand(id)) {
        m_host.ForwardCommand(id);
        return;
    }
    switch (id) {
    case kCmdViewCaptionBar:
        ToggleCaptionBar();
        break;
    case kCmdViewStatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        break;
    case kCmdShowNavigationBar:
        ShowNavigationBar();
        break;
    case kCmdAppExit:
        // Goes through closeEvent, like closing the window by its frame.
        close();
        break;
    case kCmdNextPane:
    case kCmdPrevPane:
        FocusOtherPane();
        break;
    case kCmdFilePrintPreview:
        m_view->OnFilePrintPreview();
        break;
    case kCmdFilePrint:
    case kCmdPreviewClose:
        break; // the view takes these and does nothing with them
    case kCmdAppAbout:
    case kCmdFileNew:
    case kCmdFileOpen:
        // CHealthApp is connected to this signal and calls back into the frame, for instance to
        // set the title.
        emit applicationCommand(id);
        break;
    default:
        break; // 32773 to 32872 and every id without a handler
    }
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // Ends the event loop even if another window is still open, such as a floating navigation bar.
    // A refused close leaves the program running.
    if (event->isAccepted())
        QCoreApplication::exit(0);
}

void CMainFrame::ToggleCaptionBar()
{
    if (!m_captionArea) {
        CreateCaptionBar();
        m_captionArea->show();
        return;
    }
    // isHidden() looks at the area's own state, whereas isVisible() would also be false while the
    // frame itself is not shown.
    m_captionArea->setVisible(m_captionArea->isHidden());
}

// Brings the bar back after the user has closed it. raise() puts it in front when it is tabbed
// with others, and activateWindow() matters when it floats.
void CMainFrame::ShowNavigationBar()
{
    m_navigationBar->RecalcLayout();
    m_navigationBar->show();
    m_navigationBar->raise();
    m_navigationBar->activateWindow();
}

// F6 and Shift+F6: with two panes, both move the focus to the other one.
void CMainFrame::FocusOtherPane()
{
    // When nothing in the frame has the focus, the navigation bar is chosen.
    QWidget *target = m_navigationBar->isAncestorOf(focusWidget()) ? static_cast<QWidget *>(m_view) : m_navigationBar;
    // The focus chain is a ring, so the search ends when it is back at target. The first visible
    // widget inside the pane that accepts focus gets it; if there is none, the pane itself does.
    for (QWidget *w = target->nextInFocusChain(); w && w != target; w = w->nextInFocusChain()) {
        if (target->isAncestorOf(w) && w->isVisible() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::OnUpdateFrameTitle(const QString &documentTitle)
{
    // A document "a.txt" gives "a.txt - " followed by m_title.
    setWindowTitle(documentTitle.isEmpty() ? m_title : documentTitle + QStringLiteral(" - ") + m_title);
}

void CMainFrame::SetFrameTitle(const QString &title)
{
    // Kept for later documents too: the next OnUpdateFrameTitle appends this title. Until then the
    // document's name is gone from the caption.
    m_title = title;
    setWindowTitle(title);
}

} // namespace brevlon
