#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace core {

// A medical record's long-binary columns hold UTF-16LE XML text without byte-order mark, followed
// by one or two zero characters. These read and write one column of one row through Morvel's
// column exports.

using ColumnSetter = int (*)(const char16_t *, const unsigned char *, qint32);
using ColumnGetter = int (*)(const char16_t *, unsigned char **, qint32 *);

// Writes text followed by the given number of zero characters into the column of the row where
// selects.
bool WriteColumn(ColumnSetter setter, const QString &where, const QString &text, int terminators);

// The text of a column's bytes: UTF-16LE up to the first zero character, as this module writes
// it; or, for bytes whose byte-order mark or XML declaration names their encoding, the text in
// that encoding, up to its first zero character. The empty text for no bytes. Nothing when the
// bytes are no such text: an odd byte left over, a character XML cannot hold, or bytes that are
// not in the encoding they name. Such a column cannot be read, and so is never written over.
std::optional<QString> DecodeColumnText(const QByteArray &bytes);

// The text of the column of the row where selects (DecodeColumnText); the empty text when the
// column holds no data.
std::optional<QString> ReadColumn(ColumnGetter getter, const QString &where);

} // namespace core
