// The library's two exports over its one module instance.

#include "core_module/module/Module.h"

IModule *CreateMoudleInstance()
{
    return core::GetModuleInstance();
}

void ReleaseMoudleInstance(IModule *module)
{
    core::DeleteModuleInstance(module);
}
