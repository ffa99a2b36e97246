#include "assessment_db/src/BinaryColumns.h"

#include "assessment_db/include/Morvel.h"
#include "assessment_db/src/MorvelConnection.h"
#include "assessment_db/src/RecordsetHolder.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVariant>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace morvel {

namespace {

constexpr qsizetype BlockPadding = 4; // zero bytes behind every value handed out

// The blocks handed out and not yet taken back, in the order they were handed out. Blocks still
// out when the library is unloaded are freed then.
class CBlockList
{
public:
    ~CBlockList()
    {
        for (unsigned char *block : m_blocks)
            std::free(block);
    }

    unsigned char *Allocate(const QByteArray &value)
    {
        auto *block = static_cast<unsigned char *>(std::malloc(size_t(value.size() + BlockPadding)));
        if (!block)
            return nullptr;
        std::memcpy(block, value.constData(), size_t(value.size()));
        std::memset(block + value.size(), 0, BlockPadding);
        m_blocks.push_back(block);
        return block;
    }

    void Free(unsigned char *block)
    {
        const auto found = std::find(m_blocks.begin(), m_blocks.end(), block);
        if (found == m_blocks.end())
            return;
        m_blocks.erase(found);
        std::free(block);
    }

private:
    std::vector<unsigned char *> m_blocks;
};

CBlockList &Blocks()
{
    static CBlockList blocks;
    return blocks;
}

const char16_t *Handle()
{
    return CMorvelConnection::Instance().Handle();
}

} // namespace

int SetBinaryData(const char16_t *table, const char16_t *column, const char16_t *where, const unsigned char *data,
                  const qint32 *byteCount)
{
    if (!byteCount || !CMorvelConnection::Instance().IsConnected())
        return 0;
    CRecordsetHolder rows;
    if (!rows || !Select(Handle(), table, u"*", where, u"", rows.Get()))
        return 0;
    // Exactly one row, or nothing is written.
    if (rows->GetRecordCount() != 1 || *byteCount < 0)
        return 0;
    QByteArray value; // empty: the column is left without a value
    if (data && *byteCount > 0)
        value = QByteArray(reinterpret_cast<const char *>(data), *byteCount);
    if (!rows->MoveFirst() || !rows->SetBinaryValue(QString::fromUtf16(column ? column : u""), value))
        return 0;
    return rows->Update() ? 1 : 0;
}

namespace {

// The one row that where selects, read into rows, and the place of the column among its fields;
// nothing when there is no such row or field, or the select fails. The place is looked up by name:
// the server kinds select every column of the row whatever column is asked for.
std::optional<int> SelectOneRow(const char16_t *table, const char16_t *column, const char16_t *where,
                                CRecordsetHolder &rows)
{
    if (!CMorvelConnection::Instance().IsConnected() || !rows
        || !Select(Handle(), table, column, where, u"", rows.Get()) || rows->GetRecordCount() != 1
        || !rows->MoveFirst())
        return std::nullopt;
    const int field = rows->FindField(QString::fromUtf16(column ? column : u""));
    if (field < 0)
        return std::nullopt;
    return field;
}

// The text of UTF-8 bytes exactly, a byte-order mark at the start included; nothing when the
// bytes are not valid UTF-8.
std::optional<QString> ExactUtf8Text(QByteArrayView bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    return text;
}

// Hands out a non-empty value in a new block.
bool HandOut(const QByteArray &value, unsigned char **outData, qint32 *outByteCount)
{
    if (value.isEmpty() || value.size() > std::numeric_limits<qint32>::max() - BlockPadding)
        return false;
    unsigned char *block = Blocks().Allocate(value);
    if (!block)
        return false;
    *outData = block;
    *outByteCount = qint32(value.size());
    return true;
}

} // namespace

int GetBinaryData(const char16_t *table, const char16_t *column, const char16_t *where, unsigned char **outData,
                  qint32 *outByteCount)
{
    if (!outData || !outByteCount)
        return 0;
    CRecordsetHolder rows;
    const std::optional<int> place = SelectOneRow(table, column, where, rows);
    QVariant field;
    if (!place || !rows->GetValue(*place, field) || field.typeId() != QMetaType::QByteArray)
        return 0;
    return HandOut(field.toByteArray(), outData, outByteCount) ? 1 : 0;
}

int GetColumnValue(const char16_t *table, const char16_t *column, const char16_t *where, qint32 *outKind,
                   unsigned char **outData, qint32 *outByteCount)
{
    if (!outKind || !outData || !outByteCount)
        return 0;
    CRecordsetHolder rows;
    const std::optional<int> place = SelectOneRow(table, column, where, rows);
    HalvikField field;
    if (!place || !rows->GetField(*place, field))
        return 0;
    QByteArray value;
    switch (field.kind) {
    case HalvikField::Kind::Binary:
        value = field.bytes.toByteArray();
        *outKind = MorvelColumnBytes;
        break;
    case HalvikField::Kind::Text: {
        const std::optional<QString> text = ExactUtf8Text(field.bytes);
        if (!text) {
            *outKind = MorvelColumnInvalidText;
            return 1;
        }
        value = QStringEncoder(QStringEncoder::Utf16LE)(*text);
        *outKind = MorvelColumnText;
        break;
    }
    case HalvikField::Kind::NoValue:
        *outKind = MorvelColumnWithoutValue;
        return 1;
    default:
        *outKind = MorvelColumnOtherValue;
        return 1;
    }
    if (value.isEmpty())
        *outKind = MorvelColumnWithoutValue;
    else if (!HandOut(value, outData, outByteCount))
        return 0;
    return 1;
}

void FreeBlock(unsigned char *block)
{
    if (block)
        Blocks().Free(block);
}

} // namespace morvel
