#pragma once

#include "scale_model/include/ScaleCipher.h"

#include <QByteArray>

#include <cstdint>

// The scale container: the payload length L and the marker word (both 32-bit little-endian),
// the payload, then zero bytes up to a multiple of 24; every 24-byte unit enciphered on its own.
inline constexpr std::uint32_t kScaleContainerMarker = 0x4C414353u; // "SCAL" as stored
inline constexpr int kContainerHeaderSize = 8;

// Builds and opens containers. Each call sets up its own passes for the given key; the object
// keeps nothing between calls.
class CDesEncryption
{
public:
    virtual ~CDesEncryption() = default;

    // Enciphers length bytes of plaintext into a container of the smallest multiple of 24
    // bytes that holds them with the header. Fails for no plaintext or length 0.
    bool Encrypt(const CipherKey &key, const char *plaintext, qsizetype length, QByteArray &container);

    // Deciphers a container and returns its payload. Fails for no container, a length that is 0
    // or not a multiple of 24, a wrong marker (wrong key or damaged first unit) or a payload
    // length that does not fit the container.
    bool Decrypt(const CipherKey &key, const char *container, qsizetype length, QByteArray &plaintext);
};

bool DesEncryptBuffer(const CipherKey &key, const char *plaintext, qsizetype length, QByteArray &container);
bool DesDecryptBuffer(const CipherKey &key, const char *container, qsizetype length, QByteArray &plaintext);
