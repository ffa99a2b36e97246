#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

class QSaveFile;

// A scale's XML text as its file stores it: UTF-16 code units, low byte first, without
// byte-order mark or terminator.
QByteArray EncodeScaleText(const QString &text);
// The text of length bytes of UTF-16LE, up to the first NUL character; an odd last byte is
// ignored. Nothing beyond length is read.
QString DecodeScaleText(const char *bytes, qint64 length);

// Whether a whole document is well-formed XML with one top element.
bool IsWellFormedXml(const QString &text);

// Whether XML can hold every character of the text (the XML writer drops the others, such as
// control characters below U+0020 other than tab and line breaks, U+FFFE and lone surrogates).
bool IsXmlText(QStringView text);

// A path stored in data (parts joined by backslashes) as a path of this platform.
QString ToLocalPath(const QString &storedPath);

// Opens file for a new content that replaces the file at its path on commit, when the path names
// a regular file (a symbolic link to one counts) or nothing yet. A pipe, a device, a folder or a
// link to one is refused, with error saying why: the commit would put a regular file in its place.
bool OpenSaveFile(QSaveFile &file, QString *error = nullptr);

// Replaces the file at path by bytes (OpenSaveFile), or leaves it as it was when not all of them
// could be written; error says why when given.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// The same, except that when the file's folder takes no new file (a read-only program folder
// holding a writable file) the file is rewritten in place; a write that fails there puts the old
// bytes back.
bool WriteWholeFileOrInPlace(const QString &path, const QByteArray &bytes);

// Opens the file at path for reading when it is a regular file (a symbolic link to one counts);
// a pipe, a device or a folder is refused without waiting for it. error says why on failure.
bool OpenRegularFile(QFile &file, const QString &path, QString *error = nullptr);

// The whole content of the regular file at path when it holds at most maxSize bytes; false, with
// error set when given, for a file that cannot be opened (OpenRegularFile) or is larger.
bool ReadWholeFile(const QString &path, qint64 maxSize, QByteArray &bytes, QString *error = nullptr);
