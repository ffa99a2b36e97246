#include "scale_model/files/XmlBounds.h"

#include <QStringDecoder>

namespace {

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

} // namespace

bool WithinXmlBounds(QStringView text)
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
        else if (rest.startsWith(u'!') || rest.startsWith(u'/'))
            pos = SkipPast(text, pos, u">");
        else if (++elements > kMaxXmlElements || (pos = ScanStartTag(text, pos)) < 0)
            return false;
    }
    return true;
}

bool WithinXmlBounds(const QByteArray &bytes)
{
    QStringDecoder decode(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QString text = decode(bytes);
    return WithinXmlBounds(QStringView(text));
}
