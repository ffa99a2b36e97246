/*
 * Resolves the program folder and the files stored relative to it. One function-local static holds
 * the override, which wins over the executable's folder whenever it is not empty. Both ways add
 * the ending '/', so a file name can be appended directly.
 */
#include "core_module/data/AppDir.h"

#include "common/FileInsideFolder.h"
#include "scale_model/include/ScaleText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

QString &appDirOverride()
{
    static QString folder;
    return folder;
}

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists: the running executable's own file.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

QString GetAppDir()
{
    if (!appDirOverride().isEmpty())
        return appDirOverride();
    return withTrailingSlash(executableFolder());
}

void SetAppDir(const QString &folder)
{
    // cleanPath drops a trailing '/', so the slash is added after it: "/srv/app/" becomes
    // "/srv/app", then "/srv/app/".
    appDirOverride() = folder.isEmpty() ? QString() : withTrailingSlash(QDir::cleanPath(folder));
}

QString ProgramFolderFile(const QString &storedPath)
{
    const QString folder = GetAppDir();
    return FileInsideFolder(folder + ToLocalPath(storedPath), folder);
}

} // namespace core
