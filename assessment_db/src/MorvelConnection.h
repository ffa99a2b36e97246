#pragma once

#include <QtGlobal>

namespace morvel {

// The one connection of the process: the adapter's handle text (empty until the first connect)
// and the result of the latest connect.
class CMorvelConnection
{
public:
    static CMorvelConnection &Instance();

    const char16_t *Handle() const { return m_handle; }
    bool IsConnected() const { return m_connected != 0; }

    int Connect(qint16 kind, const char16_t *first, const char16_t *second, const char16_t *user,
                const char16_t *password);

private:
    static constexpr int HandleCapacity = 50;
    char16_t m_handle[HandleCapacity] = {};
    int m_connected = 0;
};

} // namespace morvel
