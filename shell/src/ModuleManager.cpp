/*
 * Turns a folder of libraries into a list of proxies and passes the shell's calls on to them. A
 * preload may first load the libraries on its own thread; LoadModules waits for it and then fills
 * m_proxies, on which the calls for parents, menus and activation depend. Activate picks
 * m_current, a pointer into that list, and ForwardCommand speaks to that module alone.
 */
#include "shell/src/ModuleManager.h"

#include "shell/src/ModulePreload.h"
#include "shell/src/ModuleProxy.h"

#include <QDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace brevlon {

namespace {

// The module libraries of a folder ("*.so"), in name order, by absolute path.
QStringList ModuleLibraryFiles(const QString &folder)
{
    QStringList files;
    // Both the preload and LoadModules take their paths from here, so they name the same files. A
    // missing folder gives an empty list, and both then load nothing.
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.so")}, QDir::Files, QDir::Name))
        files.append(file.absoluteFilePath());
    return files;
}

} // namespace

CModuleManager::CModuleManager(const QString &programFolder)
    : m_imageList(QSize(24, 24)), m_programFolder(programFolder)
{ }

CModuleManager::~CModuleManager()
{
    // Cleared before the proxies it points into: a command that arrives while a module is being
    // released finds no current module.
    m_current = nullptr;
    // The preload joins its thread and gives up its handles first, so that the proxies' own
    // unloads are the last holds dropped.
    m_preload.reset();
    // Each proxy releases its module and frees its library, in load order.
    for (std::unique_ptr<CCommentModuleProxy> &proxy : m_proxies)
        proxy.reset();
    // Only empty pointers are left by now; clear() alone would not promise the order in which the
    // proxies go.
    m_proxies.clear();
}

void CModuleManager::PreloadModules(const QString &folder)
{
    m_preload = std::make_unique<CModulePreload>(ModuleLibraryFiles(folder));
}

bool CModuleManager::LoadModules(const QString &folder)
{
    // The proxies load once the preload has ended, and find each library it could load loaded.
    if (m_preload)
        m_preload->Wait();
    for (const QString &file : ModuleLibraryFiles(folder)) {
        auto proxy = std::make_unique<CCommentModuleProxy>();
        if (!proxy->Load(file))
            continue; // the proxy's deletion frees the library
        proxy->SetFrame(this);
        proxy->SetImageIndex(m_imageList.Add(proxy->GetIcon(0)));
        // A library that fails takes no index: of three files with the second failing, the third
        // becomes module 1.
        m_proxies.push_back(std::move(proxy));
    }
    // The proxies hold the libraries they keep; the others go now.
    m_preload.reset();
    return true;
}

CCommentModuleProxy *CModuleManager::GetModule(int index) const
{
    if (index < 0 || index >= GetModuleCount())
        return nullptr;
    return m_proxies[static_cast<size_t>(index)].get();
}

int CModuleManager::SetNavigationParent(QWidget *parent)
{
    m_navigationParent = parent;
    for (const auto &proxy : m_proxies)
        proxy->SetNavigationParent(parent);
    return GetModuleCount();
}

int CModuleManager::SetWorkParent(QWidget *parent)
{
    m_workParent = parent;
    for (const auto &proxy : m_proxies) {
        proxy->SetWorkParent(parent);
        // Every work window starts hidden, and Activate later shows the one that belongs to the
        // chosen tab.
        if (QWidget *window = proxy->GetWorkWnd())
            window->hide();
    }
    return GetModuleCount();
}

int CModuleManager::Activate(int tabIndex)
{
    // Matching goes by the tab index stored in the proxy, not by its place in the list. With tabs
    // 0, 1 and 2, choosing 1 deactivates 0, asks and shows 1, then deactivates 2, so a module can
    // hear of its deactivation after the new one is active.
    for (const auto &proxy : m_proxies) {
        if (proxy->GetTabIndex() != tabIndex) {
            proxy->Show(false);
            proxy->OnActivate(false);
        } else if (proxy->CanActivate(true)) {
            m_current = proxy.get();
            proxy->Show(true);
            proxy->OnActivate(true);
        }
    }
    return GetModuleCount();
}

int CModuleManager::ResizeAll(int width, int height)
{
    for (const auto &proxy : m_proxies) {
        // Hidden windows are resized too.
        if (QWidget *window = proxy->GetWorkWnd())
            window->setGeometry(0, 0, width, height);
    }
    return GetModuleCount();
}

void CModuleManager::ForwardCommand(unsigned int id)
{
    if (m_current)
        m_current->OnCommand(id);
}

int CModuleManager::LoadMenus(CRibbonBar *ribbon)
{
    for (const auto &proxy : m_proxies)
        proxy->LoadMenu(ribbon, m_programFolder);
    return GetModuleCount();
}

int CModuleManager::NotifyNavigationWndDestroy()
{
    for (const auto &proxy : m_proxies)
        proxy->OnNavigationWndDestroy();
    return GetModuleCount();
}

int CModuleManager::NotifyWorkWndDestroy()
{
    for (const auto &proxy : m_proxies)
        proxy->OnWorkWndDestroy();
    return GetModuleCount();
}

void CModuleManager::DetachWindows()
{
    for (const auto &proxy : m_proxies)
        proxy->DetachWindows();
}

void CModuleManager::SetTitleHandler(std::function<void(const QString &)> handler)
{
    m_titleHandler = std::move(handler);
}

bool CModuleManager::ReservedA(void *)
{
    return false;
}

bool CModuleManager::SetTitle(const char16_t *text)
{
    // A null text becomes an empty title; any other must end in a zero, as its length is not
    // passed.
    const QString title = text ? QString::fromUtf16(text) : QString();
    if (m_titleHandler)
        m_titleHandler(title);
    return true;
}

bool CModuleManager::ReservedB(void *, void *)
{
    return false;
}

void CModuleManager::Terminate()
{
    // _Exit runs no destructors or exit handlers and need not write out buffers, so the C streams
    // are flushed first.
    std::fflush(nullptr);
    std::_Exit(kTerminateExitCode);
}

} // namespace brevlon
