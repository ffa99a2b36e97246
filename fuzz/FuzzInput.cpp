/*
 * Puts each fuzz input into the same file of a temporary folder, and aborts if that fails so a
 * broken setup is not taken for a refused input.
 */
#include "fuzz/FuzzInput.h"

#include <QFile>

#include <cstdlib>

FuzzInputFile::FuzzInputFile()
{
    if (!m_folder.isValid())
        std::abort();
}

QString FuzzInputFile::Write(const std::uint8_t *data, std::size_t size)
{
    const QString path = m_folder.filePath(QStringLiteral("input"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}
