#include "core_module/module/Module.h"

#include "core_module/data/DataContext.h"
#include "core_module/data/Settings.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/MainDlg.h"
#include "core_module/views/MainGuideHtmlDlg.h"

#include <QImageReader>
#include <QPixmap>

// The library's own resources (the module's icon).
static void InitModuleResources()
{
    Q_INIT_RESOURCE(core_module);
}

namespace core {

namespace {

const QString kMenuFileName = QStringLiteral("Assessment.xml");
const QString kTitleFormat = QStringLiteral("岚禾泽医疗-%1-%2");

QString &TitleCache()
{
    static QString cache;
    return cache;
}

// Read from the settings file itself, as the context's settings read it: the caption is wanted
// while the data context may still be in the making.
QString SystemName()
{
    return CIni(ConfigFilePath()).GetString(kSystemSection, kSystemNameKey, kDefaultSystemName);
}

// Puts a view's window under the parent; a window already there stays as it is.
void PlaceUnder(QWidget *window, QWidget *parent)
{
    if (window->parentWidget() != parent)
        window->setParent(parent);
}

} // namespace

QString CachedSystemName()
{
    QString &cache = TitleCache();
    if (cache.isEmpty())
        cache = SystemName();
    return cache;
}

CModule::CModule()
{
    InitModuleResources();
    BuildCommandMap();
    // The lists and the scale index load while the shell builds the module's windows.
    StartDataContext();
    m_dataUsed = IsDataContextStarting();
}

CModule::~CModule()
{
    // Windows the shell has taken out of its own go here, while the module's code is loaded.
    delete m_mainView.data();
    delete m_leftView.data();
    // Nothing of the data context's start may outlive the library's code.
    EndDataContextStart();
    // The current patient's answers are saved now, while the application and its database
    // driver are still there: the data context's own teardown comes when the library is unloaded.
    if (m_dataUsed && IsDataContextMade())
        GetDataContext().SetCurrentPatient(QString());
}

bool CModule::Initialise()
{
    return true;
}

bool CModule::Uninitialise()
{
    return true;
}

bool CModule::SetFrame(IModuleFrame *frame)
{
    m_frame = frame;
    return true;
}

int CModule::GetCaption(char16_t *buffer, int capacity)
{
    return CopyToCallerBuffer(SystemName(), buffer, capacity);
}

// Read as the PNG it is: a reader left to find the format asks every image plugin first, which
// loads them all while the shell builds its window.
QIcon CModule::GetIcon(int)
{
    QImageReader reader(QStringLiteral(":/core/module.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

QWidget *CModule::GetNavigationWnd(QWidget *parent)
{
    // The view's first build reads the data context (made now when no start is under way).
    if (!m_leftView) {
        m_dataUsed = true;
        m_leftView = new CLeftViewDlg;
        LinkViews();
    }
    PlaceUnder(m_leftView, parent);
    return m_leftView;
}

QWidget *CModule::GetWorkWnd(QWidget *parent)
{
    if (!m_mainView) {
        m_dataUsed = true;
        m_mainView = new CMainDlg;
        // The start guide's links run the module's commands.
        m_mainView->GetGuide()->GetHandler().SetCommandRunner([this](unsigned int id) { OnCommand(id); });
        LinkViews();
        // The work view's start: the shell's title names the system.
        SetMainTitle(QString());
    }
    PlaceUnder(m_mainView, parent);
    return m_mainView;
}

void CModule::LinkViews()
{
    if (!m_leftView || !m_mainView)
        return;
    QObject::connect(m_leftView, &CLeftViewDlg::scaleNodeSelected, m_mainView, &CMainDlg::OnScaleNodeSelected);
    QObject::connect(m_mainView, &CMainDlg::scaleStateChanged, m_leftView, &CLeftViewDlg::OnScaleStateChanged);
}

void CModule::OnNavigationWndDestroy()
{ }

void CModule::OnWorkWndDestroy()
{ }

void CModule::OnCommand(unsigned int id)
{
    const auto entry = m_commands.find(id);
    if (entry == m_commands.end() || !entry->second)
        return;
    // A command may reach the database in any window it opens: the data context still in the
    // making, which holds the connection meanwhile, is waited for first.
    if (IsDataContextStarting())
        GetDataContext();
    entry->second(this);
}

bool CModule::OnActivate(bool)
{
    return false;
}

bool CModule::CanActivate(bool)
{
    return true;
}

int CModule::GetMenuFile(char16_t *buffer, int capacity)
{
    return CopyToCallerBuffer(kMenuFileName, buffer, capacity);
}

bool CModule::SetMainTitle(const QString &text)
{
    const QString title = kTitleFormat.arg(CachedSystemName(), text);
    if (!m_frame)
        return false;
    return m_frame->SetTitle(reinterpret_cast<const char16_t *>(title.utf16()));
}

} // namespace core
