#pragma once

#include "shell/src/ModuleManager.h"

#include <QMainWindow>

class CRibbonBar;
class QToolBar;

namespace brevlon {

class CCaptionBar;
class CHealthView;
class COutlookBar;

// The main window: the ribbon with the application button and the modules' menus, the
// navigation bar with one tab per module, the caption bar, the status bar and the view that
// holds the current module's work window. It owns the module host.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // programFolder: the folder of the program's files, ending in '/'.
    explicit CMainFrame(const QString &programFolder, QWidget *parent = nullptr);
    ~CMainFrame() override;

    // Builds the frame and loads the modules; false when a part of it cannot be made.
    bool OnCreate();
    // Restores the layout every start begins with: caption bar hidden, status bar shown.
    void LoadState();

    // Runs a command of the ribbon, the caption bar or a shortcut.
    void OnCommand(unsigned int id);
    bool IsCommandHandled(unsigned int id) const;

    // The document's title as shown in the caption: "title - frame title", or the frame title
    // alone when the document has none.
    void OnUpdateFrameTitle(const QString &documentTitle);
    // The frame's own title text, as a module sets it.
    void SetFrameTitle(const QString &title);
    QString GetFrameTitle() const { return m_title; }

    CRibbonBar *GetRibbonBar() const { return m_ribbon; }
    COutlookBar *GetNavigationBar() const { return m_navigationBar; }
    // The caption bar, or none before it was first shown.
    CCaptionBar *GetCaptionBar() const { return m_captionBar; }
    CHealthView *GetView() const { return m_view; }
    CModuleManager &GetModuleManager() { return m_host; }

signals:
    // Commands the application handles: new, open and the about box.
    void applicationCommand(unsigned int id);

protected:
    // Closing the main window ends the program, also while a module's own top-level window (a
    // modeless preview, say) is still open.
    void closeEvent(QCloseEvent *event) override;

private:
    // comment/ of the program folder: the module libraries, each of which is loaded as a module.
    QString ModuleFolder() const;
    void InitializeRibbon();
    bool CreateOutlookBar(int width);
    void CreateCaptionBar();
    void InstallShortcuts();
    void ToggleCaptionBar();
    void ShowNavigationBar();
    void FocusOtherPane();

    CModuleManager m_host;
    QString m_title;
    CRibbonBar *m_ribbon = nullptr;
    COutlookBar *m_navigationBar = nullptr;
    CCaptionBar *m_captionBar = nullptr;
    QToolBar *m_captionArea = nullptr;
    CHealthView *m_view = nullptr;
};

// The application's title, also the frame's title until a module sets another.
inline constexpr const char16_t *kApplicationTitle = u"Brevlon";

} // namespace brevlon
