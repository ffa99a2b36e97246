#include "core_module/data/RecordColumn.h"

#include "core_module/data/MorvelTables.h"
#include "scale_model/include/ScaleText.h"
#include "scale_model/include/XmlDocument.h"

#include <limits>

namespace core {

namespace {

// The text up to its first zero character.
QString UpToZero(QString text)
{
    const qsizetype end = text.indexOf(QChar(u'\0'));
    if (end >= 0)
        text.truncate(end);
    return text;
}

} // namespace

bool WriteColumn(ColumnSetter setter, const QString &where, const QString &text, int terminators)
{
    QByteArray bytes = EncodeScaleText(text);
    bytes.append(QByteArray(2 * terminators, '\0'));
    if (bytes.size() > std::numeric_limits<qint32>::max())
        return false;
    return setter(Utf16(where), reinterpret_cast<const unsigned char *>(bytes.constData()), qint32(bytes.size())) != 0;
}

std::optional<QString> DecodeColumnText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    QString text;
    if (NamesXmlEncoding(bytes)) {
        text = UpToZero(DecodeXmlDocument(bytes));
        if (text.isEmpty())
            return std::nullopt;
    } else {
        text = DecodeScaleText(bytes.constData(), bytes.size());
        // Without a zero character the bytes end the text: an odd one is half a character.
        if (text.size() == bytes.size() / 2 && bytes.size() % 2 != 0)
            return std::nullopt;
    }
    if (!IsXmlText(text))
        return std::nullopt;
    return text;
}

std::optional<QString> ReadColumn(ColumnGetter getter, const QString &where)
{
    unsigned char *block = nullptr;
    qint32 byteCount = 0;
    QByteArray bytes;
    if (getter(Utf16(where), &block, &byteCount) && block && byteCount > 0)
        bytes = QByteArray(reinterpret_cast<const char *>(block), byteCount);
    FreeDataBuf(block);
    return DecodeColumnText(bytes);
}

} // namespace core
