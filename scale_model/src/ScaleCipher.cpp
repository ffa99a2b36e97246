#include "scale_model/include/ScaleCipher.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

QByteArray MD5Digest(const void *bytes, qsizetype length)
{
    return QCryptographicHash::hash(QByteArrayView(static_cast<const char *>(bytes), length), QCryptographicHash::Md5);
}

CipherKey DeriveCipherKey(const QString &passPhrase)
{
    std::vector<char16_t> codeUnits(passPhrase.size());
    // An empty phrase has no storage to copy to (a null pointer, even for no bytes, is not allowed).
    if (!passPhrase.isEmpty())
        qToLittleEndian<char16_t>(passPhrase.utf16(), passPhrase.size(), codeUnits.data());
    const QByteArray digest = MD5Digest(codeUnits.data(), qsizetype(codeUnits.size() * 2));

    CipherKey key{};
    for (int i = 0; i < 16; ++i)
        key[i] = std::uint8_t(digest[i]);
    for (int i = 0; i < 8; ++i)
        key[16 + i] = std::uint8_t(digest[2 * i]);
    return key;
}

CDesPass::CDesPass(const std::uint8_t *key, bool forward) : m_forward(forward)
{
    // The parity bits are set so that a DES layer that insists on odd parity takes derived keys
    // too; they do not enter the schedule. Weak keys are scheduled like any other: the setup's
    // "weak key" result is deliberately not treated as a failure.
    std::uint8_t oddParityKey[DES_KEY_SIZE];
    des_fix_parity(DES_KEY_SIZE, oddParityKey, key);
    des_set_key(&m_schedule, oddParityKey);
}

void CDesPass::Apply(std::uint8_t *blocks, size_t length) const
{
    if (m_forward)
        des_encrypt(&m_schedule, length, blocks, blocks);
    else
        des_decrypt(&m_schedule, length, blocks, blocks);
}

CUnitCipher::CUnitCipher(const CipherKey &key, Direction direction)
{
    const std::uint8_t *k1 = key.data();
    const std::uint8_t *k2 = key.data() + 8;
    const std::uint8_t *k3 = key.data() + 16;
    if (direction == Direction::Encipher) {
        m_passes[0] = CDesPass(k1, true);
        m_passes[1] = CDesPass(k2, false);
        m_passes[2] = CDesPass(k3, true);
    } else {
        m_passes[0] = CDesPass(k3, false);
        m_passes[1] = CDesPass(k2, true);
        m_passes[2] = CDesPass(k1, false);
    }
}

void CUnitCipher::ExchangeHalves(std::uint8_t *unit)
{
    std::swap_ranges(unit + 4, unit + 8, unit + 8);
    std::swap_ranges(unit + 12, unit + 16, unit + 16);
}

void CUnitCipher::TransformUnit(std::uint8_t *unit) const
{
    m_passes[0].Apply(unit, kCipherUnitSize);
    ExchangeHalves(unit);
    m_passes[1].Apply(unit, kCipherUnitSize);
    ExchangeHalves(unit);
    m_passes[2].Apply(unit, kCipherUnitSize);
}
