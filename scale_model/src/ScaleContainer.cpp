/*
 * Packs a text into an enciphered container and unpacks it again. The container holds the payload
 * length, a marker and the payload, filled up with zeros to whole cipher units. Both directions
 * work on a buffer of their own, so the caller's output changes only on success.
 */
#include "scale_model/include/ScaleContainer.h"

#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

// Each unit is transformed by itself; the buffer must hold whole units, or the last step would run
// past its end.
void TransformUnits(const CUnitCipher &cipher, QByteArray &buffer)
{
    auto *bytes = reinterpret_cast<std::uint8_t *>(buffer.data());
    for (qsizetype offset = 0; offset < buffer.size(); offset += kCipherUnitSize)
        cipher.TransformUnit(bytes + offset);
}

} // namespace

bool CDesEncryption::Encrypt(const CipherKey &key, const char *plaintext, qsizetype length, QByteArray &container)
{
    if (!plaintext || length <= 0)
        return false;
    // The header stores the length in 32 bits.
    if (quint64(length) > std::numeric_limits<std::uint32_t>::max() - kContainerHeaderSize)
        return false;

    const qsizetype needed = length + kContainerHeaderSize;
    // Rounds up to whole units: with units of 24 bytes and a header of 8, a text of 100 needs 108
    // and gets 120.
    const qsizetype size = (needed + kCipherUnitSize - 1) / kCipherUnitSize * kCipherUnitSize;
    QByteArray buffer(size, '\0');
    qToLittleEndian<std::uint32_t>(std::uint32_t(length), buffer.data());
    qToLittleEndian<std::uint32_t>(kScaleContainerMarker, buffer.data() + 4);
    std::memcpy(buffer.data() + kContainerHeaderSize, plaintext, size_t(length));

    TransformUnits(CUnitCipher(key, CUnitCipher::Direction::Encipher), buffer);
    container = buffer;
    return true;
}

bool CDesEncryption::Decrypt(const CipherKey &key, const char *container, qsizetype length, QByteArray &plaintext)
{
    // At least one whole unit is present after this, which covers the header fields read below.
    if (!container || length <= 0 || length % kCipherUnitSize != 0)
        return false;

    QByteArray buffer(container, length);
    TransformUnits(CUnitCipher(key, CUnitCipher::Direction::Decipher), buffer);

    const std::uint32_t payloadLength = qFromLittleEndian<std::uint32_t>(buffer.constData());
    const std::uint32_t marker = qFromLittleEndian<std::uint32_t>(buffer.constData() + 4);
    // Another key would hardly produce the marker, so this refuses it; the length must also fit
    // behind the header.
    if (marker != kScaleContainerMarker || payloadLength > quint64(length - kContainerHeaderSize))
        return false;

    // The stored length cuts off the zero padding.
    plaintext = buffer.mid(kContainerHeaderSize, payloadLength);
    return true;
}

bool DesEncryptBuffer(const CipherKey &key, const char *plaintext, qsizetype length, QByteArray &container)
{
    CDesEncryption encryption;
    return encryption.Encrypt(key, plaintext, length, container);
}

bool DesDecryptBuffer(const CipherKey &key, const char *container, qsizetype length, QByteArray &plaintext)
{
    CDesEncryption encryption;
    return encryption.Decrypt(key, container, length, plaintext);
}
