#include "Settings.h"

#include "AppDir.h"

QString ConfigFilePath()
{
    return GetAppDir() + kConfigFileName;
}
