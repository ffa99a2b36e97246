#include "scale_model/include/XmlDocument.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

enum class Markup { Within, Declaration, BeyondBounds };

// Counts the attributes of the start tag that begins at pos (just after its '<') and returns the
// position after its '>'; -1 when the tag has more attributes than allowed.
qsizetype ScanStartTag(QStringView text, qsizetype pos)
{
    qsizetype attributes = 0;
    QChar quote;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'=') {
            if (++attributes > kMaxXmlAttributesPerElement)
                return -1;
        } else if (c == u'>') {
            return pos + 1;
        }
    }
    return pos;
}

// The position after the first occurrence of end from pos on, or the end of the text.
qsizetype SkipPast(QStringView text, qsizetype pos, QStringView end)
{
    const qsizetype found = text.indexOf(end, pos);
    return found < 0 ? text.size() : found + end.size();
}

// One pass over the characters: counts the start tags and the attributes of each, and looks for
// markup declarations. Comments, CDATA sections, processing instructions and end tags are passed
// over; any other "<!" begins a document type declaration or a declaration inside one.
Markup ScanMarkup(QStringView text)
{
    qsizetype elements = 0;
    qsizetype pos = 0;
    while ((pos = text.indexOf(u'<', pos)) >= 0) {
        ++pos;
        const QStringView rest = text.mid(pos);
        if (rest.startsWith(u"!--"))
            pos = SkipPast(text, pos, u"-->");
        else if (rest.startsWith(u"![CDATA["))
            pos = SkipPast(text, pos, u"]]>");
        else if (rest.startsWith(u'?'))
            pos = SkipPast(text, pos, u"?>");
        else if (rest.startsWith(u'!'))
            return Markup::Declaration;
        else if (rest.startsWith(u'/'))
            pos = SkipPast(text, pos, u">");
        else if (++elements > kMaxXmlElements || (pos = ScanStartTag(text, pos)) < 0)
            return Markup::BeyondBounds;
    }
    return Markup::Within;
}

} // namespace

bool ReadsToEnd(QXmlStreamReader &reader)
{
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

QString DecodeXmlDocument(const QByteArray &bytes)
{
    // A byte-order mark, or the pattern of '<' in UTF-16 or UTF-32, names the encoding; otherwise
    // the XML declaration does, when the document begins with one (its first token).
    std::optional<QStringConverter::Encoding> seen = QStringConverter::encodingForData(bytes, u'<');
    QStringDecoder decode(seen.value_or(QStringConverter::Utf8));
    if (!seen) {
        // The reader refuses a declaration that names an encoding it does not know.
        QXmlStreamReader head(bytes);
        if (head.readNext() == QXmlStreamReader::Invalid)
            return QString();
        if (const QByteArray declared = head.documentEncoding().toLatin1(); !declared.isEmpty())
            decode = QStringDecoder(declared.constData());
    }
    if (!decode.isValid())
        return QString();
    QString text = decode(bytes);
    return decode.hasError() ? QString() : text;
}

bool NamesXmlEncoding(const QByteArray &bytes)
{
    if (QStringConverter::encodingForData(bytes))
        return true;
    QXmlStreamReader head(bytes);
    return head.readNext() == QXmlStreamReader::StartDocument && !head.documentEncoding().isEmpty();
}

bool ReadXmlDocument(const QString &text, const std::function<bool(QXmlStreamReader &, QString &)> &readTop,
                     QString *error)
{
    QString why;
    switch (ScanMarkup(text)) {
    case Markup::Declaration:
        why = QStringLiteral("it holds a document type declaration");
        break;
    case Markup::BeyondBounds:
        why = QStringLiteral("it holds more elements or attributes than any document of ours");
        break;
    case Markup::Within: {
        QXmlStreamReader markup(text);
        if (readTop(markup, why) && ReadsToEnd(markup))
            return true;
        if (markup.hasError() || why.isEmpty())
            why = QStringLiteral("not well-formed XML");
        break;
    }
    }
    if (error)
        *error = why;
    return false;
}
