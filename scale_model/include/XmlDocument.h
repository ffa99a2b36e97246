#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QXmlStreamReader;

// The one reader of every XML document the suite reads: a scale, the scale index, the three XML
// texts a medical record stores (its answer sheet, its scale set, its diagnosis texts) and a
// module's ribbon menu file. Every path that reads one goes through ReadXmlDocument, so every one
// keeps the same bounds, refuses a document type declaration, and means the same by "read": the
// whole document, or not.

// Bounds on what one document may hold. Real documents stay far below them (a large scale is some
// hundred kilobytes with a few thousand elements of a handful of attributes; a record's texts
// are smaller still). A document beyond them is refused before it is parsed: the XML reader's
// time grows with the square of the attribute count of one element.
inline constexpr qsizetype kMaxXmlElements = 100000;
inline constexpr qsizetype kMaxXmlAttributesPerElement = 256;

// The text of a document file's bytes, in the encoding of its byte-order mark (or of the pattern
// of its first '<' in UTF-16 or UTF-32), else the one its XML declaration names, else UTF-8. Empty
// when that encoding is not known or the bytes are not in it. The reader is given this text, so
// the bounds are checked on the very characters it parses, whatever the declaration says.
QString DecodeXmlDocument(const QByteArray &bytes);
// Whether the bytes name their encoding themselves: they begin with a byte-order mark, or with an
// XML declaration that has an encoding.
bool NamesXmlEncoding(const QByteArray &bytes);

// Reads a whole document. It is refused before it is parsed when it holds a document type
// declaration (or any other markup declaration: none of our documents has one, and the reader
// takes time that grows with the square of the attribute defaults a declaration lists) or goes
// beyond the bounds. Otherwise readTop is handed a reader at the document's start and reads what
// it needs (its first element, say), and the rest of the document is read to its end. True when
// all of it went well; otherwise error, when given, says why: readTop sets why itself when it
// does not take a well-formed document.
bool ReadXmlDocument(const QString &text, const std::function<bool(QXmlStreamReader &, QString &why)> &readTop,
                     QString *error = nullptr);

// Reads the rest of a document; false when it is not well-formed. The reader itself refuses an
// empty document and content after the top element.
bool ReadsToEnd(QXmlStreamReader &reader);
