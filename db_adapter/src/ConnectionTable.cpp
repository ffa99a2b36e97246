#include "db_adapter/src/ConnectionTable.h"

#include <QSqlDatabase>

namespace halvik {

namespace {

// The library's process-wide objects. The monitor logs are destroyed after the connections (and
// may then write their exit line); the table is destroyed before the database driver's own
// registry, which is touched first so that it outlives everything here.
struct CHalvikGlobals
{
    CHalvikGlobals() { QSqlDatabase::contains(QString()); }
    CDebugLog accessLog;
    CDebugLog oracleLog;
    CDebugLog sqlServerLog;
    CConnectionTable table;
    CloseFun closeFun = nullptr;
};

CHalvikGlobals &Globals()
{
    static CHalvikGlobals globals;
    return globals;
}

void WriteHandle(const QString &key, char16_t *out)
{
    if (!out)
        return;
    std::copy(key.utf16(), key.utf16() + key.size(), out);
    out[key.size()] = u'\0';
}

} // namespace

CDebugLog *MonitorLogOfKind(DbKind kind)
{
    switch (kind) {
    case DbKindNone:
        return nullptr;
    case DbKindSqlServer:
        return &Globals().sqlServerLog;
    case DbKindOracle:
        return &Globals().oracleLog;
    default:
        return &Globals().accessLog;
    }
}

CloseFun &CloseCallback()
{
    return Globals().closeFun;
}

CConnectionTable &CConnectionTable::Instance()
{
    return Globals().table;
}

int CConnectionTable::Connect(DbKind kind, const QString &first, const QString &second, const QString &user,
                              const QString &password, char16_t *handleOut)
{
    for (auto &[key, entry] : m_entries) {
        if (!entry->IsSameConnection(kind, first, second, user, password))
            continue;
        WriteHandle(key, handleOut);
        int connected = 0;
        if (!entry->ConnectedState(&connected))
            return 0;
        if (connected)
            return 1;
        const int result = entry->ConnectDB(first, second, user, password);
        if (result && key == QString::number(m_counter))
            ++m_counter; // the entry had never been open
        return result;
    }
    if (m_counter >= MaxCounter)
        return 0;
    const QString key = QString::number(m_counter);
    WriteHandle(key, handleOut); // the caller holds the handle even when the connect fails
    CDebugLog *monitor = MonitorLogOfKind(kind);
    auto &entry = m_entries[key];
    entry.reset(); // a failed entry under this number goes first
    entry = std::make_unique<CAdoDB>(kind, monitor ? CreateBackend(kind, *monitor) : nullptr);
    const int result = entry->ConnectDB(first, second, user, password);
    if (result)
        ++m_counter;
    return result;
}

CAdoDB *CConnectionTable::Find(const QString &handle) const
{
    const auto found = m_entries.find(handle);
    return found == m_entries.end() ? nullptr : found->second.get();
}

} // namespace halvik
