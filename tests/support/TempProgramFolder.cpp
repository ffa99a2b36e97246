/*
 * Builds a throwaway program folder from pieces of the build and from bytes a test supplies.
 * Relative names are appended to path(), which ends in a slash, so they must not begin with one.
 * Copying and writing both create the parent folders first and report failure through their
 * result. The temporary directory and its contents go when the object does.
 */
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

TempProgramFolder::TempProgramFolder() : m_dir(QDir::tempPath() + QStringLiteral("/suite-XXXXXX"))
{ }

QString TempProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempProgramFolder::filePath(const QString &relative) const
{
    return path() + relative;
}

// Copies a file, or a folder with all below it, hidden entries included. It stops at the first
// failure and leaves what was copied until then.
static bool copyRecursively(const QString &from, const QString &to)
{
    QFileInfo info(from);
    if (info.isDir()) {
        if (!QDir().mkpath(to))
            return false;
        const QStringList entries = QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &entry : entries) {
            if (!copyRecursively(from + QLatin1Char('/') + entry, to + QLatin1Char('/') + entry))
                return false;
        }
        return true;
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    // Shipped files may be read-only in the build tree; the test's copy must be writable.
    return QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

bool TempProgramFolder::copyFromBuild(const QString &relative)
{
    const QString source = buildProgramDir() + relative;
    if (!QFileInfo::exists(source))
        return false;
    return copyRecursively(source, filePath(relative));
}

bool TempProgramFolder::writeFile(const QString &relative, const QByteArray &bytes)
{
    const QString target = filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A write that takes fewer bytes than given counts as a failure.
    return file.write(bytes) == bytes.size();
}

QString TempProgramFolder::buildProgramDir()
{
    QString dir = qEnvironmentVariable("SUITE_PROGRAM_DIR");
    // "/b/bin" and "/b/bin/" both come out as "/b/bin/", so callers can append a relative name
    // directly.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString TempProgramFolder::sourceDir()
{
    QString dir = qEnvironmentVariable("SUITE_SOURCE_DIR");
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}
