/*
 * Creates the single connection object on first use; each connect overwrites the stored result, so
 * one that gives 0 turns IsConnected false despite an earlier success.
 */
#include "assessment_db/src/MorvelConnection.h"

#include "db_adapter/include/Halvik.h"

namespace morvel {

CMorvelConnection &CMorvelConnection::Instance()
{
    static CMorvelConnection connection;
    return connection;
}

int CMorvelConnection::Connect(qint16 kind, const char16_t *first, const char16_t *second, const char16_t *user,
                               const char16_t *password)
{
    m_connected = ConnectDB(kind, first, second, user, password, m_handle);
    return m_connected;
}

} // namespace morvel
