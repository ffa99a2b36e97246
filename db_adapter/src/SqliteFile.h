#pragma once

#include <QString>

struct sqlite3;

namespace halvik {

// True when the file exists, is a regular file and begins with the SQLite database header.
bool HasSqliteHeader(const QString &path);

// Registers cdate('YYYY-MM-DD HH:MM:SS') on a connection: the text back in that form when it names
// a real date and time, an SQL error for anything else.
bool RegisterCDate(sqlite3 *db);

// A connection of our own to a database file, for the maintenance work that runs beside (or
// without) the caller's connection: copies, restores, checks. It never creates the file.
class CSqliteFile
{
public:
    enum Mode { ReadOnly, ReadWrite };

    CSqliteFile() = default;
    ~CSqliteFile();
    CSqliteFile(const CSqliteFile &) = delete;
    CSqliteFile &operator=(const CSqliteFile &) = delete;

    bool Open(const QString &path, Mode mode);
    // Runs "PRAGMA quick_check": true when the file is a sound database.
    bool IsSound();
    // Compacts the database in its own file (VACUUM): every connection to the file sees the
    // result, and a failure leaves the file as it was.
    bool Vacuum();
    // Writes a compacted, consistent copy to target, which must not exist yet.
    bool VacuumInto(const QString &target);
    // Replaces this database's whole content with that of source, in one transaction.
    bool RestoreFrom(CSqliteFile &source);

private:
    sqlite3 *m_db = nullptr;
};

// Writes a consistent copy of the database file at source to target, replacing target only once
// the copy is complete (a temporary file beside target, then a rename).
bool CopyDatabase(const QString &source, const QString &target);

// Replaces the file at target by the file at temporary with one rename; true on success.
bool ReplaceFile(const QString &temporary, const QString &target);

// Flushes a file's content to the disk.
bool SyncFile(const QString &path);

} // namespace halvik
