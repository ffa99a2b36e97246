#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>

#include <memory>

class CRibbonBar;
class IModule;
class IModuleFrame;
class QLibrary;
class QWidget;

namespace brevlon {

// One shared library as the shell holds it: its path and, while loaded, its handle. Deleting
// the proxy frees the library.
class CModuleProxy
{
public:
    CModuleProxy();
    virtual ~CModuleProxy();

    CModuleProxy(const CModuleProxy &) = delete;
    CModuleProxy &operator=(const CModuleProxy &) = delete;

    QString GetPath() const { return m_path; }

protected:
    QString m_path;
    std::unique_ptr<QLibrary> m_library;
    bool m_loaded = false;
};

// One module library in the "comment" folder, bound through its two exports and then spoken to
// only through IModule.
class CCommentModuleProxy : public CModuleProxy
{
public:
    CCommentModuleProxy() = default;
    ~CCommentModuleProxy() override;

    // Loads the library, makes its module and initialises it; false when any step fails.
    bool Load(const QString &path);
    // Uninitialises and releases the module (when it was loaded and can be released) and frees
    // the library.
    bool Release();

    void SetFrame(IModuleFrame *frame);
    QWidget *SetNavigationParent(QWidget *parent);
    QWidget *GetNavigationWnd();
    void SetWorkParent(QWidget *parent);
    QWidget *GetWorkWnd();
    void Show(bool show);
    // Reads the module's ribbon menu file under "appResource/menu/" of the program folder into
    // the ribbon.
    void LoadMenu(CRibbonBar *ribbon, const QString &programFolder);

    // Takes the module's windows out of the shell's windows, so that the shell's windows going
    // away never deletes a window that belongs to the module.
    void DetachWindows();

    QIcon GetIcon(int reserved);
    QString GetCaption();
    void OnNavigationWndDestroy();
    void OnWorkWndDestroy();
    void OnCommand(unsigned int id);
    bool OnActivate(bool active);
    bool CanActivate(bool activating);

    int GetTabIndex() const { return m_tabIndex; }
    void SetTabIndex(int index) { m_tabIndex = index; }
    int GetImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index) { m_imageIndex = index; }

private:
    IModule *m_module = nullptr;
    IModuleFrame *m_frame = nullptr;
    QPointer<QWidget> m_navigationParent;
    QPointer<QWidget> m_workParent;
    int m_tabIndex = -1;
    int m_imageIndex = -1;
    // The windows the module handed out, watched so that none outlives the library.
    QPointer<QWidget> m_navigationWnd;
    QPointer<QWidget> m_workWnd;
};

} // namespace brevlon
