#pragma once

#include <QString>

// The real path of the file at path (symbolic links and ".." followed) when it is a regular file
// lying inside folder, at any depth; the empty text for anything else: a file elsewhere, a
// folder, a missing file, a link leading out of folder. Paths named by outside input (an index
// copied from another computer, a help address) go through it before anything is read.
QString FileInsideFolder(const QString &path, const QString &folder);
