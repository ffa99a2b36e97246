#pragma once

#include "db_adapter/src/AdoDB.h"
#include "db_adapter/src/DebugLog.h"

#include <QString>
#include <map>
#include <memory>

namespace halvik {

// Connections by handle text. An entry is made only by Connect and stays until the table is
// destroyed; a new entry takes the number of the counter, which advances only when the entry
// carrying its number opens for the first time, so an entry that has been open is never replaced.
// At most 255 entries: handles "0" to "254".
class CConnectionTable
{
public:
    static constexpr int MaxCounter = 255;

    // The process-wide table.
    static CConnectionTable &Instance();

    int Connect(DbKind kind, const QString &first, const QString &second, const QString &user, const QString &password,
                char16_t *handleOut);
    CAdoDB *Find(const QString &handle) const;

private:
    std::map<QString, std::unique_ptr<CAdoDB>> m_entries; // ordered by UTF-16 code units
    quint8 m_counter = 0;
};

// The monitor log that MonitorSql switches for a kind: kind 3 has none, a kind outside 0 to 3
// switches the Access log.
CDebugLog *MonitorLogOfKind(DbKind kind);

// The callback that the server kinds call after they have marked a connection closed.
CloseFun &CloseCallback();

} // namespace halvik
