/*
 * Makes, reads and locks SQLite files through the SQLite C API. Create and Column open a
 * connection of their own and close it before they return, so they hold no lock between calls.
 * OtherConnection keeps one open for its lifetime, so a transaction begun through Lock or Run
 * lasts until Unlock, the destructor or a later statement ends it.
 */
#include "db_adapter/tests/TestDatabase.h"

#include <QFile>
#include <sqlite3.h>

namespace testdb {

bool Create(const QString &path, const QStringList &statements)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // SQLite can give a handle even when opening fails, so it is closed here too; closing null
        // does nothing.
        sqlite3_close(db);
        return false;
    }
    // The statements come first, so that one may set the database's encoding; the version then
    // writes the file even when there is none.
    bool ok = true;
    for (const QString &statement : statements)
        ok = ok && sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

QStringList Column(const QString &path, const QString &query)
{
    QStringList values;
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, query.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // sqlite3_column_text gives null for an SQL NULL, which so stays apart from an empty
            // text.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            values.append(text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
        }
    } else {
        values.append(QStringLiteral("<error>"));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return values;
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString HandleText(const char16_t *buffer)
{
    return QString::fromUtf16(buffer);
}

OtherConnection::OtherConnection(const QString &path)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        // With a null m_db, Run and Lock give false and Unlock does nothing.
        m_db = nullptr;
    }
}

OtherConnection::~OtherConnection()
{
    Unlock();
    sqlite3_close(m_db);
}

bool OtherConnection::Lock()
{
    return Run(QStringLiteral("BEGIN EXCLUSIVE"));
}

void OtherConnection::Unlock()
{
    // Autocommit is off only inside a transaction; elsewhere ROLLBACK would be an error.
    if (m_db && sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool OtherConnection::Run(const QString &statements)
{
    return m_db && sqlite3_exec(m_db, statements.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace testdb
