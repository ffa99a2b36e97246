/*
 * Pins the scale cipher to known values, from the pass phrase up to a whole container. The
 * UTF-16LE bytes of a pass phrase are hashed with MD5, the digest is stretched to a 24-byte key,
 * and the key's three 8-byte parts drive three DES passes with an exchange of half blocks between
 * them. The lower steps are compared with fixed digests and DES vectors, the whole path with the
 * same steps done by the openssl command. The one state outside the tests is the pass phrase
 * environment variable, which the last test sets and clears.
 */
#include "scale_model/include/ScaleCipher.h"
#include "scale_model/include/ScaleContainer.h"
#include "scale_model/include/ScalePassPhrase.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <algorithm>

class TestScaleCipher : public QObject
{
    Q_OBJECT

private slots:
    void md5OfPassPhrase_data();
    void md5OfPassPhrase();
    void keyDerivation();
    void desBlock_data();
    void desBlock();
    void unitTransformRoundTrip();
    void containerFromOpenssl();
    void passPhraseSetting();
};

// Writes each UTF-16 code unit low byte first whatever the byte order of the machine, without a
// terminator, so the two characters 量表 give 4 bytes.
static QByteArray Utf16Le(const QString &text)
{
    QByteArray bytes(text.size() * 2, '\0');
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

static QByteArray KeyBytes(const CipherKey &key)
{
    return QByteArray(reinterpret_cast<const char *>(key.data()), int(key.size()));
}

void TestScaleCipher::md5OfPassPhrase_data()
{
    QTest::addColumn<QString>("passPhrase");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("default") << QStringLiteral("qopin.harvestmoonby.glyph")
                             << QByteArray::fromHex("0b12eba6cb78dba563db978cfb83a357");
    QTest::newRow("chinese") << QStringLiteral("量表") << QByteArray::fromHex("e0fb7ca6b152bf2b3e2c9c22d1204ace");
    QTest::newRow("empty") << QString() << QByteArray::fromHex("d41d8cd98f00b204e9800998ecf8427e");
}

void TestScaleCipher::md5OfPassPhrase()
{
    QFETCH(QString, passPhrase);
    QFETCH(QByteArray, digest);
    const QByteArray bytes = Utf16Le(passPhrase);
    QCOMPARE(MD5Digest(bytes.constData(), bytes.size()).toHex(), digest.toHex());
    // Ties DeriveCipherKey to the same UTF-16LE encoding as the direct MD5Digest call: the first
    // 16 of its 24 bytes must be that digest unchanged.
    QCOMPARE(KeyBytes(DeriveCipherKey(passPhrase)).left(16).toHex(), digest.toHex());
}

void TestScaleCipher::keyDerivation()
{
    // K[0..15] is the digest, K[16..23] its bytes 0, 2, ..., 14.
    const QByteArray key = KeyBytes(DeriveCipherKey(QStringLiteral("qopin.harvestmoonby.glyph")));
    // Taking every second byte of 0b 12 eb a6 cb 78 db a5 63 db 97 8c fb 83 a3 57 gives 0b eb cb
    // db 63 97 fb a3, the second literal.
    QCOMPARE(key.toHex(),
             QByteArray("0b12eba6cb78dba563db978cfb83a357"
                        "0bebcbdb6397fba3"));
}

void TestScaleCipher::desBlock_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    // The worked example of the algorithm and the published "Now is t" ECB sample.
    QTest::newRow("worked example") << QByteArray::fromHex("133457799bbcdff1")
                                    << QByteArray::fromHex("0123456789abcdef")
                                    << QByteArray::fromHex("85e813540f0ab405");
    QTest::newRow("ECB sample") << QByteArray::fromHex("0123456789abcdef") << QByteArray("Now is t")
                                << QByteArray::fromHex("3fa40e8a984d4815");
    // Parity bits do not take part: the same key with every low bit flipped.
    QTest::newRow("bad parity") << QByteArray::fromHex("0022446688aaccee") << QByteArray("Now is t")
                                << QByteArray::fromHex("3fa40e8a984d4815");
    // A weak key is scheduled like any other.
    QTest::newRow("weak key") << QByteArray::fromHex("0101010101010101") << QByteArray::fromHex("95f8a5e5dd31d900")
                              << QByteArray::fromHex("8000000000000000");
}

void TestScaleCipher::desBlock()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    const auto *keyBytes = reinterpret_cast<const std::uint8_t *>(key.constData());
    QByteArray block = plain;
    // Both passes work in place on the same 8 bytes, so the second comparison shows that the
    // backward pass undoes the forward one.
    CDesPass(keyBytes, true).Apply(reinterpret_cast<std::uint8_t *>(block.data()), 8);
    QCOMPARE(block.toHex(), cipher.toHex());
    CDesPass(keyBytes, false).Apply(reinterpret_cast<std::uint8_t *>(block.data()), 8);
    QCOMPARE(block.toHex(), plain.toHex());
}

void TestScaleCipher::unitTransformRoundTrip()
{
    const CipherKey key = DeriveCipherKey(QStringLiteral("qopin.harvestmoonby.glyph"));
    const CUnitCipher encipher(key, CUnitCipher::Direction::Encipher);
    const CUnitCipher decipher(key, CUnitCipher::Direction::Decipher);
    // TransformUnit is given no length, so its buffer must hold a full unit of 24 bytes, as these
    // 24 letters do.
    const QByteArray original("abcdefghijklmnopqrstuvwx");

    QByteArray unit = original;
    encipher.TransformUnit(reinterpret_cast<std::uint8_t *>(unit.data()));
    QVERIFY(unit != original);

    // The exchanges mix the blocks: a change in the last block reaches all three.
    QByteArray changed = original;
    // Byte 23 lies in the last block, so the first pass alters just that block. The first exchange
    // carries half of it into the middle block, and the second exchange carries the change on into
    // the first block before the third pass.
    changed[23] = 'X';
    encipher.TransformUnit(reinterpret_cast<std::uint8_t *>(changed.data()));
    for (int block = 0; block < 3; ++block)
        QVERIFY2(changed.mid(block * 8, 8) != unit.mid(block * 8, 8), qPrintable(QString::number(block)));

    decipher.TransformUnit(reinterpret_cast<std::uint8_t *>(unit.data()));
    QCOMPARE(unit, original);
}

// Runs one DES pass over whole buffer in ECB mode with the openssl command.
static QByteArray OpensslPass(const QByteArray &key, bool forward, const QByteArray &input)
{
    // With -nopad the output is as long as the input, which must then be a multiple of 8 bytes;
    // otherwise openssl would append a padding block. Single DES lives in the legacy provider, and
    // once a provider is named the default one is no longer loaded by itself, so both are listed.
    QStringList arguments{QStringLiteral("enc"),    QStringLiteral("-des-ecb"),       QStringLiteral("-nopad"),
                          QStringLiteral("-K"),     QString::fromLatin1(key.toHex()), QStringLiteral("-provider"),
                          QStringLiteral("legacy"), QStringLiteral("-provider"),      QStringLiteral("default")};
    if (!forward)
        arguments << QStringLiteral("-d");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    // A failed run gives an empty array. It stays empty through the later passes and shows up in
    // the caller as a wrong size.
    if (!openssl.waitForStarted())
        return {};
    openssl.write(input);
    // openssl reads its standard input to the end, so it would not finish while this channel
    // stayed open.
    openssl.closeWriteChannel();
    openssl.waitForFinished();
    if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        return {};
    return openssl.readAllStandardOutput();
}

// Swaps bytes 4 to 7 with 8 to 11 and bytes 12 to 15 with 16 to 19 of each 24-byte unit; the outer
// four bytes on either side stay put. The length must be a multiple of 24, or the last round would
// reach past the end. An empty buffer is left as it is.
static void Exchange(QByteArray &buffer)
{
    for (qsizetype unit = 0; unit < buffer.size(); unit += 24) {
        char *u = buffer.data() + unit;
        std::swap_ranges(u + 4, u + 8, u + 8);
        std::swap_ranges(u + 12, u + 16, u + 16);
    }
}

void TestScaleCipher::containerFromOpenssl()
{
    // scripts/install-deps.sh installs the command: without it the cross-check fails rather than
    // leaving the test.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty(),
             "the openssl command is not installed");

    const QByteArray payload = Utf16Le(QStringLiteral("<root name=\"量表\" id=\"{1}\"/>"));
    const QByteArray key = KeyBytes(DeriveCipherKey(QStringLiteral("qopin.harvestmoonby.glyph")));

    // The plain container: length, marker, payload, zero padding to a multiple of 24.
    QByteArray container(8, '\0');
    qToLittleEndian<quint32>(quint32(payload.size()), container.data());
    qToLittleEndian<quint32>(kScaleContainerMarker, container.data() + 4);
    container += payload;
    // The 26 characters of the payload take 52 bytes, with the header 60, so 12 zero bytes fill
    // the container up to 72. The outer remainder keeps a container that already fits from growing
    // by another 24.
    container += QByteArray((24 - container.size() % 24) % 24, '\0');

    // The passes go forward, backward, forward with key bytes 0 to 7, 8 to 15 and 16 to 23. ECB
    // treats each block alone, so a pass may run over all units before the exchange. No exchange
    // follows the last pass.
    QByteArray enciphered = OpensslPass(key.mid(0, 8), true, container);
    Exchange(enciphered);
    enciphered = OpensslPass(key.mid(8, 8), false, enciphered);
    Exchange(enciphered);
    enciphered = OpensslPass(key.mid(16, 8), true, enciphered);
    QCOMPARE(enciphered.size(), container.size());

    QByteArray deciphered;
    QVERIFY(DesDecryptBuffer(DeriveCipherKey(QStringLiteral("qopin.harvestmoonby.glyph")), enciphered.constData(),
                             enciphered.size(), deciphered));
    QCOMPARE(deciphered, payload);

    QByteArray ours;
    QVERIFY(DesEncryptBuffer(DeriveCipherKey(QStringLiteral("qopin.harvestmoonby.glyph")), payload.constData(),
                             payload.size(), ours));
    QCOMPARE(ours.toHex(), enciphered.toHex());
}

void TestScaleCipher::passPhraseSetting()
{
    // The variable may be set in the environment the test was started from, so it is cleared
    // before the default is checked.
    qunsetenv(kScalePassPhraseVariable);
    QCOMPARE(ScalePassPhrase(), QStringLiteral("qopin.harvestmoonby.glyph"));
    qputenv(kScalePassPhraseVariable, "other.pass.phrase");
    QCOMPARE(ScalePassPhrase(), QStringLiteral("other.pass.phrase"));
    // A variable that is set but empty gives an empty pass phrase; the default applies when it is
    // absent.
    qputenv(kScalePassPhraseVariable, "");
    QCOMPARE(ScalePassPhrase(), QString());
    qunsetenv(kScalePassPhraseVariable);
}

QTEST_GUILESS_MAIN(TestScaleCipher)
#include "tst_scale_cipher.moc"
