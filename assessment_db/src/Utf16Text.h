#pragma once

#include <QString>

namespace morvel {

// A QString's zero-terminated UTF-16 text, as the adapter's exports take it.
inline const char16_t *Utf16(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

} // namespace morvel
