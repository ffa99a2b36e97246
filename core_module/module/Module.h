#pragma once

#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/MainDlg.h"
#include "interfaces/IModule.h"

#include <QPointer>
#include <QString>

#include <map>

namespace core {

class CModule;

// A command of the module's ribbon: a plain function that receives the module.
using CommandHandler = void (*)(CModule *module);

// The assessment module as the shell sees it. It hands out its two views, the navigation view
// (the record's scale tree) and the work view (guide, topic, index), runs the commands of its
// ribbon through its command table and sets the shell's title.
class CModule : public IModule
{
public:
    CModule();
    // Deletes the views' windows, which the shell has taken out of its own before releasing the
    // module, and saves the current patient's answers.
    ~CModule() override;

    bool Initialise() override;
    bool Uninitialise() override;
    bool SetFrame(IModuleFrame *frame) override;
    int GetCaption(char16_t *buffer, int capacity) override;
    QIcon GetIcon(int reserved) override;
    QWidget *GetNavigationWnd(QWidget *parent) override;
    QWidget *GetWorkWnd(QWidget *parent) override;
    void OnNavigationWndDestroy() override;
    void OnWorkWndDestroy() override;
    // Builds the ribbon that the menu file "Assessment.xml" describes (CommandMap.cpp); the shell
    // reads the menu file instead.
    bool BuildRibbon(CRibbonBar *ribbonBar) override;
    void OnCommand(unsigned int id) override;
    bool OnActivate(bool active) override;
    bool CanActivate(bool activating) override;
    int GetMenuFile(char16_t *buffer, int capacity) override;

    // Sets the shell's title to "岚禾泽医疗-<system name>-<text>"; false before the shell gave
    // its frame.
    bool SetMainTitle(const QString &text);

    // The views, null while their windows do not exist.
    CLeftViewDlg *GetLeftView() const { return m_leftView; }
    CMainDlg *GetMainView() const { return m_mainView; }

    // The command table: every id the module answers, with its handler.
    const std::map<unsigned int, CommandHandler> &GetCommandMap() const { return m_commands; }

private:
    // Fills the command table (CommandMap.cpp).
    void BuildCommandMap();
    // Lets the two views talk to each other once both exist.
    void LinkViews();

    std::map<unsigned int, CommandHandler> m_commands;
    QPointer<CLeftViewDlg> m_leftView;
    QPointer<CMainDlg> m_mainView;
    IModuleFrame *m_frame = nullptr;
    // The data context has been started or reached through this module.
    bool m_dataUsed = false;
};

// The module instance, made on first use as CreateMoudleInstance makes it.
CModule *GetModuleInstance();
// Deletes the instance when module is it; either way the next GetModuleInstance makes a new one.
void DeleteModuleInstance(IModule *module);

// The system name of the title: the SystemName setting, read once while it is not empty.
QString CachedSystemName();

} // namespace core
