/*
 * Binds one library to one module object and relays the shell's calls to it. Load must have
 * returned true before the relaying methods are used, as they call through m_module. Windows are
 * asked for under a parent set beforehand, and those handed out are kept in guarded pointers.
 * Release reads these to decide whether the library can be unloaded or has to stay in memory.
 */
#include "shell/src/ModuleProxy.h"

#include "interfaces/IModule.h"
#include "shell/src/RibbonMenuFile.h"

#include <QLibrary>
#include <QWidget>

namespace brevlon {

namespace {

// The module's object, made by its library. An object whose Initialise refuses is left behind
// when its library is freed without a release call, which the module host does on purpose; the
// sanitizer build names this function to let that object go unreported.
IModule *CreateModuleObject(CreateMoudleInstanceFunc create)
{
    return create();
}

} // namespace

CModuleProxy::CModuleProxy() = default;

CModuleProxy::~CModuleProxy()
{
    // For a CCommentModuleProxy this finds nothing to do, as its own destructor has already run
    // Release and emptied m_library.
    if (m_loaded && m_library)
        m_library->unload();
    m_library.reset();
    m_loaded = false;
}

// ---------------------------------------------------------------------------------------------

CCommentModuleProxy::~CCommentModuleProxy()
{
    // Has to happen here, since the module pointer and the window pointers no longer exist when
    // the base destructor runs.
    Release();
}

bool CCommentModuleProxy::Load(const QString &path)
{
    m_path = path;
    if (m_loaded)
        return true;

    // Held locally until it loads, so a failed load leaves m_library null and Release returns at
    // once.
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load())
        return false;
    m_library = std::move(library);

    auto create = reinterpret_cast<CreateMoudleInstanceFunc>(m_library->resolve(kCreateMoudleInstanceName));
    // From here on a failure leaves m_library set and m_loaded false; Release then unloads the
    // library without looking for the release export.
    if (!create)
        return false;
    m_module = CreateModuleObject(create);
    if (!m_module)
        return false;
    m_loaded = m_module->Initialise();
    return m_loaded;
}

bool CCommentModuleProxy::Release()
{
    // Makes a second call harmless, such as the destructor's after an explicit Release.
    if (!m_library)
        return true;
    if (m_loaded) {
        auto release = reinterpret_cast<ReleaseMoudleInstanceFunc>(m_library->resolve(kReleaseMoudleInstanceName));
        if (release) {
            m_module->Uninitialise();
            release(m_module);
            m_module = nullptr;
            m_loaded = false;
            // A window the module left behind goes now, while its code is still loaded.
            delete m_navigationWnd.data();
            // A window the module deleted itself has already turned its pointer null, and deleting
            // null does nothing. These deletions also clear both pointers, which lets the check
            // below unload the library.
            delete m_workWnd.data();
        }
    }
    // A module that could not be released may still own live windows; its library then stays,
    // so that no object is left without its code.
    if (!m_navigationWnd && !m_workWnd)
        m_library->unload();
    // Destroying a QLibrary does not unload it, so a library that was kept above stays in memory.
    m_library.reset();
    m_module = nullptr;
    m_loaded = false;
    return true;
}

void CCommentModuleProxy::SetFrame(IModuleFrame *frame)
{
    m_frame = frame;
    m_module->SetFrame(frame);
}

QWidget *CCommentModuleProxy::SetNavigationParent(QWidget *parent)
{
    m_navigationParent = parent;
    return GetNavigationWnd();
}

QWidget *CCommentModuleProxy::GetNavigationWnd()
{
    if (!m_navigationParent)
        return nullptr;
    QWidget *window = m_module->GetNavigationWnd(m_navigationParent);
    // The module is asked on each call, but a null answer does not overwrite the window remembered
    // earlier, so Release still watches that one.
    if (window)
        m_navigationWnd = window;
    return window;
}

void CCommentModuleProxy::SetWorkParent(QWidget *parent)
{
    m_workParent = parent;
    QWidget *window = GetWorkWnd();
    if (m_workParent && window)
        window->setGeometry(m_workParent->rect());
}

QWidget *CCommentModuleProxy::GetWorkWnd()
{
    // The guarded pointer also turns null when the parent is deleted, so the module is never asked
    // to make a window under a dead one.
    if (!m_workParent)
        return nullptr;
    QWidget *window = m_module->GetWorkWnd(m_workParent);
    if (window)
        m_workWnd = window;
    return window;
}

void CCommentModuleProxy::Show(bool show)
{
    QWidget *window = GetWorkWnd();
    if (!window)
        return;
    if (!show) {
        window->hide();
        return;
    }
    // The parent may have changed size since the window was last placed, so it is fitted again
    // before it appears.
    if (QWidget *parent = window->parentWidget())
        window->setGeometry(parent->rect());
    window->show();
}

void CCommentModuleProxy::LoadMenu(CRibbonBar *ribbon, const QString &programFolder)
{
    // Zeroed beforehand, so a module that writes nothing leaves an empty, terminated text.
    char16_t buffer[kModuleTextBufferSize] = {};
    m_module->GetMenuFile(buffer, kModuleTextBufferSize);
    QString name = ReadCallerBuffer(buffer, kModuleTextBufferSize);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // With the program folder "/opt/x/" and the name "a\b", the path is
    // "/opt/x/appResource/menu/a/b". Passing all three parts to one arg() call keeps a '%' in a
    // folder name from being taken for a placeholder.
    const QString path = QStringLiteral("%1%2%3").arg(programFolder, QStringLiteral("appResource/menu/"), name);
    if (const std::optional<RibbonMenu> menu = ReadRibbonMenuFile(path))
        ApplyRibbonMenu(*menu, ribbon);
}

void CCommentModuleProxy::DetachWindows()
{
    // The guarded pointers keep following the detached windows, so Release can still delete them.
    for (QWidget *window : {m_navigationWnd.data(), m_workWnd.data()}) {
        if (window) {
            window->hide();
            window->setParent(nullptr);
        }
    }
}

QIcon CCommentModuleProxy::GetIcon(int reserved)
{
    return m_module->GetIcon(reserved);
}

QString CCommentModuleProxy::GetCaption()
{
    char16_t buffer[kModuleTextBufferSize] = {};
    m_module->GetCaption(buffer, kModuleTextBufferSize);
    return ReadCallerBuffer(buffer, kModuleTextBufferSize);
}

void CCommentModuleProxy::OnNavigationWndDestroy()
{
    m_module->OnNavigationWndDestroy();
}

void CCommentModuleProxy::OnWorkWndDestroy()
{
    m_module->OnWorkWndDestroy();
}

void CCommentModuleProxy::OnCommand(unsigned int id)
{
    m_module->OnCommand(id);
}

bool CCommentModuleProxy::OnActivate(bool active)
{
    return m_module->OnActivate(active);
}

// The host passes true to ask whether the module may be entered; the navigation bar passes false
// to ask whether it may be left.
bool CCommentModuleProxy::CanActivate(bool activating)
{
    return m_module->CanActivate(activating);
}

} // namespace brevlon
