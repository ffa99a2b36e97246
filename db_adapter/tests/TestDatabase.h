#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct sqlite3;

// Small fixtures for the adapter's tests: database files made and read with SQLite directly, so a
// test never depends on the adapter to check what the adapter did.
namespace testdb {

// Creates an SQLite database file holding the effects of the statements (a first "PRAGMA encoding"
// sets its encoding).
bool Create(const QString &path, const QStringList &statements);
// The first column of every row of a query, as text ("<null>" for no value).
QStringList Column(const QString &path, const QString &query);
QByteArray ReadFile(const QString &path);
// Handles are written into caller buffers; this reads one back.
QString HandleText(const char16_t *buffer);

// Another connection to a database file, as another workstation's: Lock takes the database's
// exclusive lock (no other connection reads or writes until Unlock or the end of the object);
// Run runs statements without waiting for a lock.
class OtherConnection
{
public:
    explicit OtherConnection(const QString &path);
    ~OtherConnection();
    OtherConnection(const OtherConnection &) = delete;
    OtherConnection &operator=(const OtherConnection &) = delete;

    bool Lock();
    void Unlock();
    bool Run(const QString &statements);

private:
    sqlite3 *m_db = nullptr;
};

} // namespace testdb
