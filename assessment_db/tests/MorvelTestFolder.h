#pragma once

#include "tests/support/TempProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// A program folder of its own with a copy of the shipped empty database, to which Morvel's one
// connection is pointed. The copy is read back with SQLite directly, so a test never depends on
// Morvel or Halvik to check what they did.
class MorvelTestFolder
{
public:
    // Copies the database, empties its tables (the program folder's copy may have been used) and
    // connects Morvel to it; false when any step fails.
    bool Open();

    QString DatabasePath() const { return m_folder.filePath(QStringLiteral("Database2.0.mdb")); }
    const TempProgramFolder &Folder() const { return m_folder; }

    // The first column of the first row of a query (invalid when there is none or it failed).
    QVariant Scalar(const QString &query) const { return ScalarOf(DatabasePath(), query); }
    bool Execute(const QString &statement) const;
    static QVariant ScalarOf(const QString &databasePath, const QString &query);

private:
    TempProgramFolder m_folder;
};

// A QString as the zero-terminated UTF-16 text the exports take.
inline const char16_t *T(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}
