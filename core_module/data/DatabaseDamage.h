#pragma once

#include <QString>

namespace core {

// Whether the file at path is an SQLite database whose pages are damaged: it begins with the
// database header, and its structure check ("PRAGMA quick_check") finds faults or it reads as
// corrupt. A missing file, a busy database and a file that is no database are not damaged. The
// file is only read.
bool IsDamagedDatabase(const QString &path);

// Whether another program holds the database at path locked, so that its pages cannot be read
// now. The file is only read, without waiting.
bool IsLockedDatabase(const QString &path);

} // namespace core
