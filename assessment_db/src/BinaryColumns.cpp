#include "assessment_db/src/BinaryColumns.h"

#include "assessment_db/src/MorvelConnection.h"
#include "assessment_db/src/RecordsetHolder.h"

#include <QByteArray>
#include <QVariant>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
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

int GetBinaryData(const char16_t *table, const char16_t *column, const char16_t *where, unsigned char **outData,
                  qint32 *outByteCount)
{
    if (!outData || !outByteCount || !CMorvelConnection::Instance().IsConnected())
        return 0;
    CRecordsetHolder rows;
    if (!rows || !Select(Handle(), table, column, where, u"", rows.Get()))
        return 0;
    if (rows->GetRecordCount() != 1 || !rows->MoveFirst())
        return 0;
    QVariant field;
    if (!rows->GetValue(0, field) || field.typeId() != QMetaType::QByteArray)
        return 0;
    const QByteArray value = field.toByteArray();
    if (value.isEmpty() || value.size() > std::numeric_limits<qint32>::max() - BlockPadding)
        return 0;
    unsigned char *block = Blocks().Allocate(value);
    if (!block)
        return 0;
    *outData = block;
    *outByteCount = qint32(value.size());
    return 1;
}

void FreeBlock(unsigned char *block)
{
    if (block)
        Blocks().Free(block);
}

} // namespace morvel
