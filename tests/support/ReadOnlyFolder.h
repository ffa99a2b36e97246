#pragma once

#include <QString>

// Makes a folder read-only for as long as it lives, also for a test run by root (whose right to
// write anywhere is set aside for the calling thread meanwhile).
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_folder;
    bool m_droppedOverride = false;
};
