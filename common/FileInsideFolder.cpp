/*
 * Compares real paths, so that links and ".." are resolved before the test; a path that does not
 * exist has no real path and fails.
 */
#include "common/FileInsideFolder.h"

#include <QFileInfo>

QString FileInsideFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return QString();
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(path);
    const QString realPath = file.canonicalFilePath();
    if (realFolder.isEmpty() || realPath.isEmpty() || !file.isFile())
        return QString();
    // The slash keeps out siblings that share a prefix: /data/help2/a is not inside /data/help.
    return realPath.startsWith(realFolder + QLatin1Char('/')) ? realPath : QString();
}
