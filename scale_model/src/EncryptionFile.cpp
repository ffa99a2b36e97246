/*
 * Reads or replaces one scale file, enciphered or plain depending on the key. Open picks the
 * direction and holds one of two files: a QFile for reading, or a QSaveFile whose content reaches
 * the target only through Commit. In enciphered mode Read and Write treat the content as one
 * container, so one call carries the whole text; in plain mode they pass bytes straight through.
 * Close leaves the key in place for the next Open.
 */
#include "scale_model/include/EncryptionFile.h"

#include "scale_model/include/ScaleContainer.h"
#include "scale_model/include/ScaleText.h"

#include <algorithm>
#include <cstring>

CEncryptionFile::CEncryptionFile() = default;

CEncryptionFile::~CEncryptionFile()
{
    Close();
}

void CEncryptionFile::SetPassword(const QString &passPhrase)
{
    if (passPhrase.isEmpty()) {
        m_encrypted = false;
        return;
    }
    SetKey(DeriveCipherKey(passPhrase));
}

void CEncryptionFile::SetKey(const CipherKey &key)
{
    m_key = key;
    m_encrypted = std::any_of(key.begin(), key.end(), [](std::uint8_t b) { return b != 0; });
}

bool CEncryptionFile::Open(const QString &path, OpenMode mode)
{
    // Whatever was open is dropped first, uncommitted writes included, even when the new Open then
    // fails.
    Close();
    m_error.clear();
    if (mode == OpenMode::Read) {
        auto file = std::make_unique<QFile>();
        if (!OpenRegularFile(*file, path, &m_error))
            return false;
        if (file->size() > kMaxScaleFileSize) {
            m_error = QStringLiteral("file is larger than any scale file");
            return false;
        }
        m_readFile = std::move(file);
        return true;
    }
    auto file = std::make_unique<QSaveFile>(path);
    if (!OpenSaveFile(*file, &m_error))
        return false;
    m_writeFile = std::move(file);
    return true;
}

bool CEncryptionFile::IsOpen() const
{
    return m_readFile || m_writeFile;
}

// For an enciphered file this is the container's size, header and padding included, and so a
// sufficient capacity for Read.
qint64 CEncryptionFile::GetLength() const
{
    if (m_readFile)
        return m_readFile->size();
    if (m_writeFile)
        return m_writeFile->size();
    return 0;
}

// Returns the bytes stored in buffer; 0 covers the end of the file, bad arguments and failures
// alike.
qint64 CEncryptionFile::Read(char *buffer, qint64 capacity)
{
    if (!m_readFile || !buffer || capacity <= 0)
        return 0;
    if (!m_encrypted) {
        const qint64 read = m_readFile->read(buffer, capacity);
        return std::max<qint64>(read, 0);
    }

    const qint64 length = m_readFile->size();
    if (length > kMaxScaleFileSize || capacity < length || length == 0)
        return 0;
    QByteArray container(length, '\0');
    // A container can only be deciphered from its start, so a repeated Read yields the whole text
    // again.
    if (!m_readFile->seek(0) || m_readFile->read(container.data(), length) < 0)
        return 0;
    QByteArray plaintext;
    if (!DesDecryptBuffer(m_key, container.constData(), container.size(), plaintext))
        return 0;
    // The plaintext is shorter than the container by at least the header, so the capacity check
    // above covers this copy.
    std::memcpy(buffer, plaintext.constData(), size_t(plaintext.size()));
    return plaintext.size();
}

bool CEncryptionFile::Write(const char *buffer, qint64 length)
{
    if (!m_writeFile)
        return false;
    // Plain mode accepts an empty write as success; in enciphered mode DesEncryptBuffer refuses
    // it.
    if (!m_encrypted) {
        if (length <= 0)
            return length == 0;
        return m_writeFile->write(buffer, length) == length;
    }

    QByteArray container;
    if (!DesEncryptBuffer(m_key, buffer, length, container))
        return false;
    if (!m_writeFile->seek(0))
        return false;
    return m_writeFile->write(container) == container.size();
}

bool CEncryptionFile::Commit()
{
    if (!m_writeFile)
        return false;
    // Commit closes the file without looking at how its last flush went: a write that the file
    // system refused while flushing would pass for a complete file. Flush first.
    if (!m_writeFile->flush()) {
        m_error = m_writeFile->errorString();
        m_writeFile->cancelWriting();
        m_writeFile.reset();
        return false;
    }
    const bool committed = m_writeFile->commit();
    if (!committed)
        m_error = m_writeFile->errorString();
    // Whatever the outcome, the object is closed now, and Write fails until the next Open.
    m_writeFile.reset();
    return committed;
}

void CEncryptionFile::Close()
{
    // An uncommitted save file is discarded: the target keeps its old content.
    m_readFile.reset();
    m_writeFile.reset();
}

QString CEncryptionFile::GetErrorString() const
{
    return m_error;
}
