#pragma once

#include "interfaces/IModuleFrame.h"
#include "shell/src/ImageList.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CRibbonBar;
class QWidget;

namespace brevlon {

class CCommentModuleProxy;
class CModulePreload;

// The module host: loads the module libraries of the "comment" folder, hands each module the
// parents of its windows, keeps the current module, forwards commands to it and releases the
// modules in load order when it goes away. To the modules it is their IModuleFrame.
class CModuleManager : public IModuleFrame
{
public:
    // programFolder: the folder of the program's files, ending in '/'.
    explicit CModuleManager(const QString &programFolder);
    ~CModuleManager() override;

    CModuleManager(const CModuleManager &) = delete;
    CModuleManager &operator=(const CModuleManager &) = delete;

    // Starts loading the module libraries of the folder on a thread of their own, ahead of
    // LoadModules for the same folder.
    void PreloadModules(const QString &folder);
    // Loads every module library ("*.so") of the folder in name order; always true.
    bool LoadModules(const QString &folder);
    int SetNavigationParent(QWidget *parent);
    int SetWorkParent(QWidget *parent);
    // Makes the module of the navigation tab current, if it agrees.
    int Activate(int tabIndex);
    int ResizeAll(int width, int height);
    void ForwardCommand(unsigned int id);
    int LoadMenus(CRibbonBar *ribbon);
    int NotifyNavigationWndDestroy();
    int NotifyWorkWndDestroy();
    // Takes every module's windows out of the shell's windows before those go away.
    void DetachWindows();

    int GetModuleCount() const { return static_cast<int>(m_proxies.size()); }
    CCommentModuleProxy *GetModule(int index) const;
    const CImageList &GetImageList() const { return m_imageList; }
    CCommentModuleProxy *GetCurrentModule() const { return m_current; }
    QString GetProgramFolder() const { return m_programFolder; }

    // Where SetTitle puts the text: the main window's title.
    void SetTitleHandler(std::function<void(const QString &)> handler);

    // IModuleFrame
    bool ReservedA(void *reserved) override;
    bool SetTitle(const char16_t *text) override;
    bool ReservedB(void *reserved1, void *reserved2) override;
    void Terminate() override;

private:
    CImageList m_imageList;
    QPointer<QWidget> m_navigationParent;
    QPointer<QWidget> m_workParent;
    CCommentModuleProxy *m_current = nullptr;
    std::vector<std::unique_ptr<CCommentModuleProxy>> m_proxies;
    std::unique_ptr<CModulePreload> m_preload;
    QString m_programFolder;
    std::function<void(const QString &)> m_titleHandler;
};

// The exit code with which a module's Terminate ends the program.
inline constexpr int kTerminateExitCode = 6;

} // namespace brevlon
