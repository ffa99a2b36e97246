#pragma once

#include <QByteArray>
#include <QStringView>

// Bounds on what one XML document of the scale model (a scale, the scale index) may hold. Real
// documents stay far below them (a large scale is some hundred kilobytes with a few thousand
// elements of a handful of attributes). A document beyond them is refused before it is parsed:
// the XML reader's time grows with the square of the attribute count of one element.
inline constexpr qsizetype kMaxXmlElements = 100000;
inline constexpr qsizetype kMaxXmlAttributesPerElement = 256;

// Whether the document stays within both bounds. One pass over the characters counts the start
// tags and the attributes of each; comments, CDATA sections, processing instructions,
// declarations and end tags are passed over.
bool WithinXmlBounds(QStringView text);
// The same for a document file's bytes, decoded by their byte-order mark (UTF-8 without one).
bool WithinXmlBounds(const QByteArray &bytes);
