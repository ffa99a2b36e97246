#pragma once

#include "scale_model/include/ScaleCipher.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <memory>

// No scale file comes near this size; larger files are refused before anything is read.
inline constexpr qint64 kMaxScaleFileSize = 64 * 1024 * 1024;

// A file that is read and written whole through the scale container when a key is set, and as
// plain bytes otherwise. Writing goes through a save file: the target is replaced only by
// Commit, so a failed write leaves the old file as it was.
class CEncryptionFile
{
public:
    enum class OpenMode { Read, Write };

    CEncryptionFile();
    virtual ~CEncryptionFile();

    // An empty pass phrase switches to plain reading and writing; any other sets its key.
    void SetPassword(const QString &passPhrase);
    // Stores the key; the file enciphers when any key byte is non-zero.
    void SetKey(const CipherKey &key);
    bool IsEncrypted() const { return m_encrypted; }

    // Opens for reading (refused for a file over kMaxScaleFileSize or anything but a regular
    // file) or for writing a new content that replaces the file on Commit (refused for a path
    // that names anything but a regular file or nothing, OpenSaveFile).
    bool Open(const QString &path, OpenMode mode);
    bool IsOpen() const;
    qint64 GetLength() const;

    // Enciphered: deciphers the whole file into buffer and returns the payload length; 0 with
    // the buffer untouched when capacity is below the file's length or the file is no valid
    // container for the key. Plain: reads up to capacity bytes from the current position.
    qint64 Read(char *buffer, qint64 capacity);
    // Enciphered: writes the container of the whole buffer from the start of the file (nothing
    // for length 0). Plain: writes the bytes. True when every byte was written.
    bool Write(const char *buffer, qint64 length);
    // Finishes a write: the file takes the written content. False, with the old file kept, when
    // anything failed.
    bool Commit();
    void Close();

    QString GetErrorString() const;

private:
    bool m_encrypted = true;
    CipherKey m_key{};
    std::unique_ptr<QFile> m_readFile;
    std::unique_ptr<QSaveFile> m_writeFile;
    QString m_error;
};
