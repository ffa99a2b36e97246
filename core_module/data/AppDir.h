#pragma once

#include <QString>

namespace core {

// The program folder: the folder of the host program's executable, ending in '/'. The module is
// a library loaded by the shell, so this is the shell's folder, not the module's own; every file
// of the module is resolved against it.
QString GetAppDir();

// Makes GetAppDir give folder (a trailing '/' is added when missing) instead of the executable's
// folder; an empty text goes back to the executable's folder. Programs that work on another
// program folder, and tests on a temporary one, set it before anything reads a file.
void SetAppDir(const QString &folder);

// The file of the program folder that a path stored relative to it names ("scale\\PHQ-9.scl"), or
// the empty text when it names none. Stored paths come from files that travel between computers
// (the scale index): one that leads out of the program folder, by ".." or a symbolic link, names
// no file of it and is never read.
QString ProgramFolderFile(const QString &storedPath);

} // namespace core
