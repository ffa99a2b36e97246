#pragma once

#include <QFile>
#include <QString>

// Copies the shipped empty database (EMPTY_DATABASE, given to a benchmark added with
// EMPTY_DATABASE) to path and makes the copy writable.
inline bool CopyEmptyDatabase(const QString &path)
{
    return QFile::copy(QStringLiteral(EMPTY_DATABASE), path)
        && QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}
