/*
 * Stores result values as cells appended in order and turns them back into QVariant or HalvikField
 * on reading. Numbers sit in the cell itself; Keep copies texts and binary values into byte
 * blocks, or into an allocation of their own when longer than a block, and the cell points there.
 * Blocks come from the shared pool and go back to it in Clear.
 */
#include "db_adapter/src/CellStore.h"

#include <cstring>
#include <utility>

namespace halvik {

CCellStore &CCellStore::operator=(CCellStore &&other) noexcept
{
    // Without this test, assigning a store to itself would clear its values. Clearing first leaves
    // other empty after the swap.
    if (this != &other) {
        Clear();
        Swap(other);
    }
    return *this;
}

// Swapping the vectors moves no block, so m_free and the pointers inside the cells stay valid.
void CCellStore::Swap(CCellStore &other) noexcept
{
    std::swap(m_cellBlocks, other.m_cellBlocks);
    std::swap(m_byteBlocks, other.m_byteBlocks);
    std::swap(m_largeValues, other.m_largeValues);
    std::swap(m_count, other.m_count);
    std::swap(m_free, other.m_free);
    std::swap(m_left, other.m_left);
}

void CCellStore::Clear()
{
    CBlockPool &pool = CBlockPool::Instance();
    for (Cell *block : m_cellBlocks)
        pool.Give(reinterpret_cast<char *>(block));
    for (char *block : m_byteBlocks)
        pool.Give(block);
    m_cellBlocks.clear();
    m_byteBlocks.clear();
    m_largeValues.clear();
    // With no blocks and a count of 0, the next Append takes a fresh cell block.
    m_count = 0;
    m_free = nullptr;
    m_left = 0;
}

void CCellStore::AddCellBlock()
{
    m_cellBlocks.push_back(reinterpret_cast<Cell *>(CBlockPool::Instance().Take()));
}

// Copies the bytes and returns a cell pointing at the copy. A value is never split: with 100 bytes
// left, one of 300 starts a new block, leaves 65236 free there, and the 100 stay unused.
CCellStore::Cell CCellStore::Keep(Kind kind, const char *bytes, qsizetype size)
{
    Cell cell{};
    cell.kind = kind;
    cell.size = qint32(size);
    // A value of exactly 65536 bytes still fits a block; one of 65537 gets its own allocation and
    // leaves the current block's free space as it was.
    if (size > CBlockPool::kBlockSize) {
        m_largeValues.push_back(std::make_unique_for_overwrite<char[]>(size_t(size)));
        cell.bytes = m_largeValues.back().get();
    } else {
        if (size > m_left) {
            m_byteBlocks.push_back(CBlockPool::Instance().Take());
            m_free = m_byteBlocks.back();
            m_left = CBlockPool::kBlockSize;
        }
        cell.bytes = m_free;
        m_free += size;
        m_left -= size;
    }
    // An empty value in a new store takes no block, so its pointer may be null and must not reach
    // memcpy.
    if (size > 0)
        std::memcpy(const_cast<char *>(cell.bytes), bytes, size_t(size));
    return cell;
}

void CCellStore::AppendNull()
{
    Append().kind = Kind::NoValue;
}

void CCellStore::AppendInteger(qint64 value)
{
    Cell &cell = Append();
    cell.integer = value;
    cell.kind = Kind::Integer;
}

void CCellStore::AppendReal(double value)
{
    Cell &cell = Append();
    cell.real = value;
    cell.kind = Kind::Real;
}

void CCellStore::AppendText(const char *utf8, qsizetype size)
{
    // Keep runs before Append, as the right side of an assignment is evaluated first, so a failed
    // allocation there adds no cell.
    Append() = Keep(Kind::Text, utf8, size);
}

void CCellStore::AppendBytes(const char *bytes, qsizetype size)
{
    Append() = Keep(Kind::Binary, bytes, size);
}

void CCellStore::AppendValue(const QVariant &value)
{
    // A QVariant can have a type and still be null; that also counts as no value.
    if (!value.isValid() || value.isNull()) {
        AppendNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        AppendInteger(value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        AppendReal(value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        AppendBytes(bytes.constData(), bytes.size());
        return;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        AppendText(utf8.constData(), utf8.size());
        return;
    }
    }
}

// index must be below Count(). The old value's bytes stay in their block until Clear, since space
// is only ever added at the end.
void CCellStore::SetBytes(qsizetype index, const QByteArray &bytes)
{
    Cell &cell = const_cast<Cell &>(At(index));
    if (bytes.isEmpty()) {
        cell = Cell{};
        cell.kind = Kind::NoValue;
    } else {
        cell = Keep(Kind::Binary, bytes.constData(), bytes.size());
    }
}

namespace {

// The T that value holds, made first when value holds something else.
template <typename T>
T &Holding(QVariant &value)
{
    // A QVariant made from a type alone is null; the non-const data() below clears that mark as
    // well as giving access to the value.
    if (value.metaType() != QMetaType::fromType<T>())
        value = QVariant(QMetaType::fromType<T>());
    return *static_cast<T *>(value.data());
}

} // namespace

void CCellStore::Read(qsizetype index, QVariant &value) const
{
    const Cell &cell = At(index);
    switch (cell.kind) {
    case Kind::Integer:
        Holding<qlonglong>(value) = cell.integer;
        return;
    case Kind::Real:
        Holding<double>(value) = cell.real;
        return;
    case Kind::Text:
        Holding<QString>(value) = QString::fromUtf8(cell.bytes, cell.size);
        return;
    case Kind::Binary:
        Holding<QByteArray>(value) = QByteArray(cell.bytes, cell.size);
        return;
    case Kind::NoValue:
        break;
    }
    value = QVariant();
}

void CCellStore::View(qsizetype index, HalvikField &field) const
{
    const Cell &cell = At(index);
    field.kind = cell.kind;
    // Only the union member that kind names may be read. The others are reset, so a field reused
    // for the next value carries nothing over.
    field.integer = cell.kind == Kind::Integer ? cell.integer : 0;
    field.real = cell.kind == Kind::Real ? cell.real : 0;
    field.bytes =
        cell.kind == Kind::Text || cell.kind == Kind::Binary ? QByteArrayView(cell.bytes, cell.size) : QByteArrayView();
}

} // namespace halvik
