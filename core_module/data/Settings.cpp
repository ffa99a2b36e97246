/*
 * Builds the settings path by appending the file name directly to GetAppDir's result.
 */
#include "core_module/data/Settings.h"

#include "core_module/data/AppDir.h"

namespace core {

QString ConfigFilePath()
{
    return GetAppDir() + kConfigFileName;
}

} // namespace core
