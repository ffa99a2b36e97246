#pragma once

#include "interfaces/IModuleFrame.h"
#include "interfaces/SuiteExport.h"

#include <QIcon>
#include <QString>

#include <algorithm>

class QWidget;
class CRibbonBar;

// Strings that a module returns go into caller buffers of this many UTF-16 code units: at most
// one less is copied, the buffer is always terminated, and the copied length is the result.
inline constexpr int kModuleTextBufferSize = 260;

// Copies `text` into a caller buffer as described above and returns the copied length.
inline int CopyToCallerBuffer(const QString &text, char16_t *buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    const int length = static_cast<int>(std::min<qsizetype>(text.size(), capacity - 1));
    for (int i = 0; i < length; ++i)
        buffer[i] = text.at(i).unicode();
    buffer[length] = u'\0';
    return length;
}

// Reads a text that a module wrote into a caller buffer of `capacity` characters, up to its
// terminator or the end of the buffer, whichever comes first.
inline QString ReadCallerBuffer(const char16_t *buffer, int capacity)
{
    int length = 0;
    while (length < capacity && buffer[length] != u'\0')
        ++length;
    return QString::fromUtf16(buffer, length);
}

// A plug-in module as the shell sees it. Implemented by each module library and handed out by
// its CreateMoudleInstance export. Every operation is called on the shell's user-interface
// thread. The order of the virtual operations is binding (both deliverables compile against
// this declaration) and must not change.
class IModule
{
public:
    // Never called by the shell: the library deletes the object in ReleaseMoudleInstance.
    virtual ~IModule() = default;

    // Called right after CreateMoudleInstance. false: the module counts as not loaded and its
    // library is freed without Uninitialise or ReleaseMoudleInstance.
    virtual bool Initialise() = 0;
    // Called just before ReleaseMoudleInstance; the result is ignored.
    virtual bool Uninitialise() = 0;
    // Called once after a successful load with the shell's frame.
    virtual bool SetFrame(IModuleFrame *frame) = 0;
    // The caption of the module's navigation tab, copied into a zeroed buffer of `capacity`
    // characters; returns the copied length.
    virtual int GetCaption(char16_t *buffer, int capacity) = 0;
    // The icon of the module's navigation tab (24 by 24); the argument is always 0. A null icon
    // when there is none.
    virtual QIcon GetIcon(int reserved) = 0;
    // The module's navigation window, placed under `parent` (the shell's navigation bar); called
    // anew whenever the shell needs it. nullptr gives the module no tab. The window stays the
    // module's: at exit the shell takes it out of its own windows and releases the module, which
    // deletes it; only a window still alive after ReleaseMoudleInstance does the shell delete,
    // before it frees the library. Re-parenting to the parent it already has must leave
    // the window as it is.
    virtual QWidget *GetNavigationWnd(QWidget *parent) = 0;
    // The module's work window, placed under `parent` (the shell's view); called anew whenever
    // the shell needs it. The window stays the module's, as above.
    virtual QWidget *GetWorkWnd(QWidget *parent) = 0;
    // The parent given to GetNavigationWnd is going away; may come more than once.
    virtual void OnNavigationWndDestroy() = 0;
    // The parent given to GetWorkWnd is going away; may come more than once.
    virtual void OnWorkWndDestroy() = 0;
    // Builds the module's ribbon in code. The shell never calls it: it reads the menu file named
    // by GetMenuFile instead.
    virtual bool BuildRibbon(CRibbonBar *ribbonBar) = 0;
    // A ribbon command with an id from 1143 to 2143, chosen while this module is current.
    virtual void OnCommand(unsigned int id) = 0;
    // After the shell showed (true) or hid (false) the module's work window; result ignored.
    virtual bool OnActivate(bool active) = 0;
    // true asks whether the module may become current, false whether it may be left.
    virtual bool CanActivate(bool activating) = 0;
    // The name of the module's ribbon menu file under "appResource\menu\" of the program folder,
    // copied into a buffer of `capacity` characters; returns the copied length.
    virtual int GetMenuFile(char16_t *buffer, int capacity) = 0;
};

// The two exports of a module library, bound by name.
extern "C" {
SUITE_EXPORT IModule *CreateMoudleInstance();
SUITE_EXPORT void ReleaseMoudleInstance(IModule *module);
}

using CreateMoudleInstanceFunc = IModule *(*)();
using ReleaseMoudleInstanceFunc = void (*)(IModule *);

inline constexpr const char *kCreateMoudleInstanceName = "CreateMoudleInstance";
inline constexpr const char *kReleaseMoudleInstanceName = "ReleaseMoudleInstance";
