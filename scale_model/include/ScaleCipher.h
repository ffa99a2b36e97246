#pragma once

#include <QByteArray>
#include <QString>

#include <nettle/des.h>

#include <array>
#include <cstdint>

// The 24-byte scale-file key: three DES keys K1 = bytes 0-7, K2 = 8-15, K3 = 16-23.
using CipherKey = std::array<std::uint8_t, 24>;

// Size of one cipher unit: three DES blocks mixed with each other.
inline constexpr int kCipherUnitSize = 24;

// The RFC 1321 message digest of length bytes (16 bytes).
QByteArray MD5Digest(const void *bytes, qsizetype length);

// The key of a pass phrase: the MD5 of its UTF-16 code units, low byte first, as K[0..15];
// the digest's even-numbered bytes as K[16..23].
CipherKey DeriveCipherKey(const QString &passPhrase);

// One DES pass with one 8-byte key over whole 8-byte blocks, forward (enciphering) or backward
// (deciphering). Only the high seven bits of each key byte count.
class CDesPass
{
public:
    CDesPass() = default;
    CDesPass(const std::uint8_t *key, bool forward);

    void Apply(std::uint8_t *blocks, size_t length) const;

private:
    des_ctx m_schedule{};
    bool m_forward = true;
};

// Enciphers or deciphers 24-byte units in place. Each unit goes through three DES passes, and
// between the passes the second half of the first block changes places with the first half of
// the second, and the second half of the second with the first half of the third. The
// enciphering passes are K1 forward, K2 backward, K3 forward; deciphering runs K3 backward,
// K2 forward, K1 backward, which undoes them because the exchange is its own inverse.
class CUnitCipher
{
public:
    enum class Direction { Encipher, Decipher };

    CUnitCipher(const CipherKey &key, Direction direction);

    void TransformUnit(std::uint8_t *unit) const;

private:
    static void ExchangeHalves(std::uint8_t *unit);

    CDesPass m_passes[3];
};
