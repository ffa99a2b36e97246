/*
 * Checks that a payload survives the way into an enciphered container and back, and which
 * containers are refused. A container holds a 4-byte length, a 4-byte marker, the payload and
 * padding up to whole units of 24 bytes, and each unit is enciphered by itself. Decryption
 * therefore depends on the first unit giving a valid header, while a change in a later unit alters
 * that unit's bytes alone. The tests share one constant key and otherwise build their own data.
 */
#include "scale_model/include/ScaleContainer.h"

#include <QTest>
#include <QtEndian>

class TestScaleContainer : public QObject
{
    Q_OBJECT

private slots:
    void containerSize_data();
    void containerSize();
    void emptyOrMissingPayloadFails();
    void wrongPassPhraseDeliversNothing();
    void damagedUnit_data();
    void damagedUnit();
    void malformedContainers_data();
    void malformedContainers();
    void lengthMustFit_data();
    void lengthMustFit();

private:
    const CipherKey m_key = DeriveCipherKey(QStringLiteral("qopin.harvestmoonby.glyph"));
};

// Repeats the letters a to z. The period of 26 differs from the unit size of 24, so neighbouring
// units hold different bytes.
static QByteArray Payload(int length)
{
    QByteArray payload(length, '\0');
    for (int i = 0; i < length; ++i)
        payload[i] = char('a' + i % 26);
    return payload;
}

void TestScaleContainer::containerSize_data()
{
    QTest::addColumn<int>("payloadLength");
    QTest::addColumn<int>("containerLength");
    QTest::newRow("1 byte") << 1 << 24;
    // 16 payload bytes and the 8 header bytes fill one unit exactly. One byte more makes 25 and
    // opens a second unit, just as 40 + 8 = 48 fits two and 41 + 8 = 49 needs three.
    QTest::newRow("16 bytes") << 16 << 24;
    QTest::newRow("17 bytes") << 17 << 48;
    QTest::newRow("40 bytes") << 40 << 48;
    QTest::newRow("41 bytes") << 41 << 72;
}

void TestScaleContainer::containerSize()
{
    QFETCH(int, payloadLength);
    QFETCH(int, containerLength);
    const QByteArray payload = Payload(payloadLength);
    QByteArray container;
    QVERIFY(DesEncryptBuffer(m_key, payload.constData(), payload.size(), container));
    QCOMPARE(container.size(), containerLength);
    // Key and payload are fixed, so the outcome is the same on each run. With another key the
    // 1-byte payload could turn up among the 24 enciphered bytes by chance.
    QVERIFY(!container.contains(payload));

    QByteArray plaintext;
    QVERIFY(DesDecryptBuffer(m_key, container.constData(), container.size(), plaintext));
    QCOMPARE(plaintext, payload);
}

void TestScaleContainer::emptyOrMissingPayloadFails()
{
    QByteArray container("unchanged");
    QVERIFY(!DesEncryptBuffer(m_key, "x", 0, container));
    QVERIFY(!DesEncryptBuffer(m_key, nullptr, 4, container));
    QCOMPARE(container, QByteArray("unchanged"));
}

void TestScaleContainer::wrongPassPhraseDeliversNothing()
{
    const QByteArray payload = Payload(100);
    QByteArray container;
    QVERIFY(DesEncryptBuffer(m_key, payload.constData(), payload.size(), container));
    QByteArray plaintext("unchanged");
    QVERIFY(!DesDecryptBuffer(DeriveCipherKey(QStringLiteral("qopin.harvestmoonby.glypH")), container.constData(),
                              container.size(), plaintext));
    QCOMPARE(plaintext, QByteArray("unchanged"));
}

void TestScaleContainer::damagedUnit_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("header byte") << 0 << false;
    // Offset 20 holds payload byte 12, but it shares its unit with the header, and deciphering
    // spreads the flipped bit over the whole unit.
    QTest::newRow("payload byte in the first unit") << 20 << false;
    QTest::newRow("second unit") << 30 << true;
    QTest::newRow("last unit") << 95 << true;
}

void TestScaleContainer::damagedUnit()
{
    QFETCH(int, offset);
    QFETCH(bool, delivered);
    const QByteArray payload = Payload(88); // 96 bytes: four units
    QByteArray container;
    QVERIFY(DesEncryptBuffer(m_key, payload.constData(), payload.size(), container));
    QCOMPARE(container.size(), 96);
    container[offset] = char(container[offset] ^ 0x10);

    QByteArray plaintext;
    QCOMPARE(DesDecryptBuffer(m_key, container.constData(), container.size(), plaintext), delivered);
    if (!delivered)
        return;
    QCOMPARE(plaintext.size(), payload.size());
    // Only the damaged unit's bytes differ; payload offset p sits at container offset p + 8.
    const int unitStart = offset / 24 * 24;
    int changed = 0;
    for (int p = 0; p < payload.size(); ++p) {
        // Offset 30 gives a unit start of 24, so payload bytes 16 to 39 may differ and the others
        // must match. Single bytes inside the unit may still agree by chance, hence the count
        // instead of a check on each.
        const bool inUnit = p + 8 >= unitStart && p + 8 < unitStart + 24;
        if (!inUnit)
            QCOMPARE(plaintext[p], payload[p]);
        else if (plaintext[p] != payload[p])
            ++changed;
    }
    QVERIFY(changed > 0);
}

void TestScaleContainer::malformedContainers_data()
{
    QTest::addColumn<QByteArray>("container");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a multiple of 24") << QByteArray(25, 'x');
    // 48 is a valid size, so this refusal has to come from the deciphered header.
    QTest::newRow("zeros") << QByteArray(48, '\0');
}

void TestScaleContainer::malformedContainers()
{
    QFETCH(QByteArray, container);
    QByteArray plaintext;
    QVERIFY(!DesDecryptBuffer(m_key, container.constData(), container.size(), plaintext));
}

void TestScaleContainer::lengthMustFit_data()
{
    QTest::addColumn<quint32>("storedLength");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("fills the unit") << 16u << true;
    QTest::newRow("one byte too long") << 17u << false;
    // Adding the 8 header bytes to this length in 32 bits would wrap round to 7 and seem to fit,
    // so the check must not overflow.
    QTest::newRow("huge") << 0xFFFFFFFFu << false;
}

void TestScaleContainer::lengthMustFit()
{
    QFETCH(quint32, storedLength);
    QFETCH(bool, delivered);
    // A single unit whose header claims storedLength payload bytes.
    QByteArray unit(24, 'p');
    qToLittleEndian<quint32>(storedLength, unit.data());
    qToLittleEndian<quint32>(kScaleContainerMarker, unit.data() + 4);
    // The unit is enciphered directly because DesEncryptBuffer would store the true payload
    // length.
    CUnitCipher(m_key, CUnitCipher::Direction::Encipher).TransformUnit(reinterpret_cast<std::uint8_t *>(unit.data()));

    QByteArray plaintext;
    QCOMPARE(DesDecryptBuffer(m_key, unit.constData(), unit.size(), plaintext), delivered);
    if (delivered)
        QCOMPARE(plaintext, QByteArray(16, 'p'));
}

QTEST_GUILESS_MAIN(TestScaleContainer)
#include "tst_scale_container.moc"
