/*
 * Checks a file class that writes and reads either enciphered containers or plain bytes, depending
 * on the key it was given. The order of calls is to set the pass phrase or key, open, and then
 * either write and commit or read into a buffer of the caller. The tests compare the bytes on disk
 * as well as those read back, and those that need files work in a temporary folder of their own.
 */
#include "scale_model/include/EncryptionFile.h"

#include "tests/support/TempProgramFolder.h"

#include <QFile>
#include <QTest>

class TestEncryptionFile : public QObject
{
    Q_OBJECT

private slots:
    void keySwitchesEncryption();
    void writeAndReadBack();
    void readsNothing_data();
    void readsNothing();
    void plainReadAndWrite();
    void oversizedFileRefused();
    void failedWriteKeepsOldFile();

private:
    static QByteArray ReadWhole(CEncryptionFile &file, qint64 capacity, qint64 &delivered);
};

static const QString kPhrase = QStringLiteral("qopin.harvestmoonby.glyph");

// The chain stops at the first step that fails, so nothing is committed after a failed open or
// write.
static bool WriteThrough(const QString &path, const QString &passPhrase, const QByteArray &data)
{
    CEncryptionFile file;
    file.SetPassword(passPhrase);
    return file.Open(path, CEncryptionFile::OpenMode::Write) && file.Write(data.constData(), data.size())
        && file.Commit();
}

static QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills the buffer with # before the read, so the caller can tell the bytes that Read wrote from
// those it left alone. The count comes back through delivered.
QByteArray TestEncryptionFile::ReadWhole(CEncryptionFile &file, qint64 capacity, qint64 &delivered)
{
    QByteArray buffer(capacity, '#');
    delivered = file.Read(buffer.data(), capacity);
    return buffer;
}

void TestEncryptionFile::keySwitchesEncryption()
{
    CEncryptionFile file;
    // A new object encrypts before a key is set, so plain files have to be asked for.
    QVERIFY(file.IsEncrypted());
    // DeriveCipherKey turns even an empty pass phrase into a non-zero key, so SetPassword has to
    // treat the empty phrase as a case of its own.
    file.SetPassword(QString());
    QVERIFY(!file.IsEncrypted());
    file.SetPassword(kPhrase);
    QVERIFY(file.IsEncrypted());
    file.SetKey(CipherKey{});
    QVERIFY(!file.IsEncrypted());
    // The one byte set is the last of the 24, so a check that looked at just the first part of the
    // key would miss it.
    CipherKey oneByte{};
    oneByte[23] = 1;
    file.SetKey(oneByte);
    QVERIFY(file.IsEncrypted());
}

void TestEncryptionFile::writeAndReadBack()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("a.scl"));
    const QByteArray payload("scale payload of some length");
    QVERIFY(WriteThrough(path, kPhrase, payload));
    // 28 payload bytes and the 8 header bytes make 36, which is rounded up to two units.
    QCOMPARE(FileBytes(path).size(), 48);

    CEncryptionFile file;
    file.SetPassword(kPhrase);
    QVERIFY(file.Open(path, CEncryptionFile::OpenMode::Read));
    qint64 delivered = 0;
    // GetLength gives the 48 bytes of the container, not the 28 of the payload. The buffer has to
    // be that large even though less is delivered.
    const QByteArray buffer = ReadWhole(file, file.GetLength(), delivered);
    QCOMPARE(delivered, qint64(payload.size()));
    QCOMPARE(buffer.left(delivered), payload);
    // Nothing beyond the payload is touched.
    QCOMPARE(buffer.mid(delivered), QByteArray(48 - payload.size(), '#'));

    // Rewriting replaces the whole file, also when the new content is shorter.
    QVERIFY(WriteThrough(path, kPhrase, QByteArray("x")));
    QCOMPARE(FileBytes(path).size(), 24);
}

void TestEncryptionFile::readsNothing_data()
{
    QTest::addColumn<QString>("readPhrase");
    QTest::addColumn<int>("capacity");
    // The file holds a 48-byte container.
    QTest::newRow("another pass phrase") << QStringLiteral("another.pass.phrase") << 48;
    // The 30 payload bytes would fit into 47, but the capacity is measured against the whole
    // container.
    QTest::newRow("buffer shorter than the file") << kPhrase << 47;
}

void TestEncryptionFile::readsNothing()
{
    QFETCH(QString, readPhrase);
    QFETCH(int, capacity);
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("a.scl"));
    QVERIFY(WriteThrough(path, kPhrase, QByteArray(30, 'z')));
    CEncryptionFile file;
    file.SetPassword(readPhrase);
    QVERIFY(file.Open(path, CEncryptionFile::OpenMode::Read));
    qint64 delivered = -1;
    const QByteArray buffer = ReadWhole(file, capacity, delivered);
    QCOMPARE(delivered, qint64(0));
    QCOMPARE(buffer, QByteArray(capacity, '#'));
}

void TestEncryptionFile::plainReadAndWrite()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("plain.xml"));
    const QByteArray payload("<root/>");
    QVERIFY(WriteThrough(path, QString(), payload));
    // Without encryption there is neither header nor padding, so the file is just these 7 bytes.
    QCOMPARE(FileBytes(path), payload);

    CEncryptionFile file;
    file.SetPassword(QString());
    QVERIFY(file.Open(path, CEncryptionFile::OpenMode::Read));
    qint64 delivered = 0;
    const QByteArray buffer = ReadWhole(file, 64, delivered);
    QCOMPARE(delivered, qint64(payload.size()));
    QCOMPARE(buffer.left(delivered), payload);
}

void TestEncryptionFile::oversizedFileRefused()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("huge.scl"));
    {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(kMaxScaleFileSize + 24)); // sparse: costs no disk space
    }
    CEncryptionFile file;
    file.SetPassword(kPhrase);
    // The size is refused on opening, before a caller could allocate a buffer from GetLength.
    QVERIFY(!file.Open(path, CEncryptionFile::OpenMode::Read));
    QVERIFY(!file.GetErrorString().isEmpty());
}

void TestEncryptionFile::failedWriteKeepsOldFile()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("a.scl"));
    QVERIFY(WriteThrough(path, kPhrase, QByteArray("old content")));
    const QByteArray old = FileBytes(path);

    // Enciphering nothing fails; the file is left as it was.
    CEncryptionFile file;
    file.SetPassword(kPhrase);
    // Opening for writing must not empty the existing file: its old bytes have to stay in place
    // until Commit.
    QVERIFY(file.Open(path, CEncryptionFile::OpenMode::Write));
    QVERIFY(!file.Write("", 0));
    file.Close();
    QCOMPARE(FileBytes(path), old);

    // A folder that does not exist cannot be written.
    QVERIFY(!file.Open(folder.filePath(QStringLiteral("missing/a.scl")), CEncryptionFile::OpenMode::Write));
    QVERIFY(!file.Commit());
}

QTEST_GUILESS_MAIN(TestEncryptionFile)
#include "tst_scale_encryptionfile.moc"
