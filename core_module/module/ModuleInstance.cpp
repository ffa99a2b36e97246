// The process's one module instance, which the library's exports hand out and release.

#include "core_module/module/Module.h"
#include "core_module/reactions/DataReactions.h"

#include <new>

namespace core {

namespace {

CModule *g_instance = nullptr;

} // namespace

CModule *GetModuleInstance()
{
    if (!g_instance) {
        // What the data layer reports reaches the user from the start: a database that cannot be
        // opened ends the process before the shell's window shows.
        InstallDataReactions();
        g_instance = new (std::nothrow) CModule;
    }
    return g_instance;
}

void DeleteModuleInstance(IModule *module)
{
    if (module && module == g_instance)
        delete module;
    g_instance = nullptr;
}

} // namespace core
