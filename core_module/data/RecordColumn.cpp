#include "core_module/data/RecordColumn.h"

#include "core_module/data/DbTransaction.h"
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

// The text of UTF-16LE bytes up to the first zero character. Nothing when that text is empty but
// more than zeros follows: such a value holds something, and is not an empty column.
std::optional<QString> OwnFormText(const QByteArray &bytes)
{
    QString text = DecodeScaleText(bytes.constData(), bytes.size());
    if (text.isEmpty() && bytes.count('\0') != bytes.size())
        return std::nullopt;
    return text;
}

// The bytes of a block that Morvel handed out (none for a null block), which goes back to it.
QByteArray TakeBlock(unsigned char *block, qint32 byteCount)
{
    QByteArray bytes;
    if (block && byteCount > 0)
        bytes = QByteArray(reinterpret_cast<const char *>(block), byteCount);
    FreeDataBuf(block);
    return bytes;
}

} // namespace

bool WriteColumn(const RecordColumn &column, const QString &where, const QString &text, int terminators)
{
    QByteArray bytes = EncodeScaleText(text);
    bytes.append(QByteArray(2 * terminators, '\0'));
    if (bytes.size() > std::numeric_limits<qint32>::max())
        return false;
    return column.set(Utf16(where), reinterpret_cast<const unsigned char *>(bytes.constData()), qint32(bytes.size()))
        != 0;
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
        const std::optional<QString> own = OwnFormText(bytes);
        if (!own)
            return std::nullopt;
        text = *own;
        // Without a zero character the bytes end the text: an odd one is half a character.
        if (text.size() == bytes.size() / 2 && bytes.size() % 2 != 0)
            return std::nullopt;
    }
    if (!IsXmlText(text))
        return std::nullopt;
    return text;
}

ColumnRead ReadColumn(const RecordColumn &column, const QString &where, QString &text)
{
    text.clear();
    // What a decoded value gives.
    const auto decoded = [&text](const std::optional<QString> &value) {
        if (!value)
            return ColumnRead::Unreadable;
        text = *value;
        return ColumnRead::Text;
    };
    unsigned char *block = nullptr;
    qint32 byteCount = 0;
    const bool got = column.get(Utf16(where), &block, &byteCount);
    const QByteArray bytes = TakeBlock(block, byteCount);
    if (got && !bytes.isEmpty())
        return decoded(DecodeColumnText(bytes));
    if (!got && IsDatabaseBusy())
        return ColumnRead::Failed;
    // The column's export gives nothing both for a column without a value and for a value it does
    // not hand out (a text, a number) or could not read: the database is asked which it is.
    block = nullptr;
    byteCount = 0;
    qint32 kind = MorvelColumnOtherValue;
    const bool read = GetColumnValueEx(u"table_medicalrecord", column.name, Utf16(where), &kind, &block, &byteCount);
    const QByteArray value = TakeBlock(block, byteCount);
    if (!read)
        return ColumnRead::Failed;
    switch (kind) {
    case MorvelColumnWithoutValue:
        return ColumnRead::Text;
    case MorvelColumnBytes:
        return decoded(DecodeColumnText(value));
    case MorvelColumnText: {
        // Written by another tool as text: read as it stands, and written back in our own form.
        const std::optional<QString> stored = OwnFormText(value);
        return decoded(stored && IsXmlText(*stored) ? stored : std::nullopt);
    }
    default:
        return ColumnRead::Unreadable;
    }
}

} // namespace core
