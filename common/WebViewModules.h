#pragma once

#include <QString>
#include <QStringList>

// Whether a module library of the folder (every "*.so", as the module host loads them) is built
// on Qt's web engine. Its web views need OpenGL contexts shared from the start of the
// application, which costs much of the start-up, so a shell asks before it makes the
// application. The libraries' files are read, not loaded.
bool ModulesUseWebViews(const QString &moduleFolder);

// The libraries that a shared library or program names as needed at load time; empty for a file
// that is no ELF file of this machine or has none.
QStringList NeededLibraries(const QString &path);
