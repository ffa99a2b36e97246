// The scale container: any bytes either open as a container or are refused, and a container that
// opens holds what it was made of.

#include "scale_model/include/ScaleCipher.h"
#include "scale_model/include/ScaleContainer.h"
#include "scale_model/include/ScalePassPhrase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const CipherKey key = DeriveCipherKey(ScalePassPhrase());
    const auto *bytes = reinterpret_cast<const char *>(data);

    QByteArray payload;
    if (DesDecryptBuffer(key, bytes, qsizetype(size), payload)) {
        QByteArray container;
        QByteArray again;
        if (payload.isEmpty())
            return 0;
        if (!DesEncryptBuffer(key, payload.constData(), payload.size(), container)
            || !DesDecryptBuffer(key, container.constData(), container.size(), again) || again != payload)
            std::abort();
    }

    // The input as a payload comes back whole from its container.
    QByteArray container;
    if (DesEncryptBuffer(key, bytes, qsizetype(size), container)) {
        if (container.size() % 24 != 0 || !DesDecryptBuffer(key, container.constData(), container.size(), payload)
            || payload != QByteArray(bytes, qsizetype(size)))
            std::abort();
    }
    return 0;
}
