#pragma once

#include <QString>

namespace quarnix {

// The ".scl" association for the current user, the freedesktop way: a shared-mime-info package
// that gives "*.scl" files the scale-file type, a desktop entry that opens such a file with the
// program, and that entry as the type's default in mimeapps.list. The files live under the XDG
// data and config homes; writing them again gives the same files.
namespace sclassociation {

inline constexpr char16_t kMimeType[] = u"application/x-scalefile";
inline constexpr char16_t kDesktopFileName[] = u"quarnix.desktop";
inline constexpr char16_t kMimePackageName[] = u"quarnix-scalefile.xml";

// Where the three files go.
QString MimePackagePath();
QString DesktopEntryPath();
QString MimeAppsListPath();

// The Exec line of the desktop entry for the program: its path quoted, then the file.
QString DesktopExecLine(const QString &programPath);

// Writes the three files for the program and refreshes the desktop's caches with
// update-mime-database and update-desktop-database when they are installed. False when a file
// could not be written.
bool Associate(const QString &programPath);

} // namespace sclassociation

} // namespace quarnix
