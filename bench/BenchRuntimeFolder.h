#pragma once

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// A login session gives its programs a runtime folder in memory (/run/user/<uid>); a start-up
// benchmark gives the programs it starts one like it, so that what the shell keeps there (its
// instance lock, written and synced at every start) costs what it costs in a session. Outside
// memory it lands on the disk, where the sync alone can take tens of milliseconds.
inline std::unique_ptr<QTemporaryDir> MakeSessionRuntimeFolder()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    auto folder = memory.isDir() && memory.isWritable()
        ? std::make_unique<QTemporaryDir>(memory.filePath() + QStringLiteral("/bench-runtime-XXXXXX"))
        : std::make_unique<QTemporaryDir>();
    QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}
