/*
 * Sorts an address by kind: a file is judged by its resolved place on disk, anything else by its
 * scheme and host alone. Both functions share one file check, so they cannot disagree about a
 * file.
 */
#include "core_module/web/PageAddress.h"

#include "common/FileInsideFolder.h"

#include <QDir>
#include <QUrl>

namespace core {

bool IsPermittedPageUrl(const QUrl &url, const QString &programDir)
{
    if (url.isLocalFile())
        return !PermittedPageFile(url, programDir).isEmpty();
    if (url == QUrl(QStringLiteral("about:blank")))
        return true;
    const QString scheme = url.scheme();
    // The address http:help/a.htm has a permitted scheme but names no host, so it is refused.
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString PermittedPageFile(const QUrl &url, const QString &programDir)
{
    // A file on another host (file://host/...) is no file of this computer's program folder.
    if (!url.isLocalFile() || !url.host().isEmpty() || programDir.isEmpty())
        return QString();
    const QString local = url.toLocalFile();
    if (!QDir::isAbsolutePath(local))
        return QString();
    return FileInsideFolder(local, programDir);
}

} // namespace core
