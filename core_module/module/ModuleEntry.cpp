// The library's two exports and its one module instance.

#include "core_module/module/DataReactions.h"
#include "core_module/module/Module.h"

#include <new>

namespace core {

namespace {

IModule *g_instance = nullptr;

} // namespace

CModule *GetModuleInstance()
{
    if (!g_instance) {
        // What the data layer reports reaches the user from the start: a database that cannot be
        // opened ends the process before the shell's window shows.
        InstallDataReactions();
        g_instance = new (std::nothrow) CModule;
    }
    return dynamic_cast<CModule *>(g_instance);
}

} // namespace core

IModule *CreateMoudleInstance()
{
    return core::GetModuleInstance();
}

void ReleaseMoudleInstance(IModule *module)
{
    if (module && module == core::g_instance)
        delete module;
    core::g_instance = nullptr;
}
