#pragma once

#include "db_adapter/include/Halvik.h"
#include "db_adapter/src/BlockPool.h"

#include <QByteArray>
#include <QVariant>

#include <memory>
#include <vector>

namespace halvik {

// The values of a result, row after row, kept compactly: one small cell per value, with the
// bytes of every text (as UTF-8) and binary value beside them. Cells and bytes live in blocks of
// the block pool that never move, so a value is never copied once stored; it becomes a QVariant
// only when it is read.
class CCellStore
{
public:
    CCellStore() = default;
    CCellStore(CCellStore &&other) noexcept { Swap(other); }
    CCellStore &operator=(CCellStore &&other) noexcept;
    CCellStore(const CCellStore &) = delete;
    CCellStore &operator=(const CCellStore &) = delete;
    ~CCellStore() { Clear(); }

    void Clear();
    qsizetype Count() const { return m_count; }

    void AppendNull();
    void AppendInteger(qint64 value);
    void AppendReal(double value);
    void AppendText(const char *utf8, qsizetype size);
    void AppendBytes(const char *bytes, qsizetype size);
    // A value that a driver handed out: integers (and truth values) as integers, floating-point
    // numbers as reals, byte arrays as binary values, anything else as its text.
    void AppendValue(const QVariant &value);
    // Replaces a value by a binary one; an empty array stores no value.
    void SetBytes(qsizetype index, const QByteArray &bytes);

    // Puts a value into value: no value as an invalid QVariant, integers as qlonglong, reals as
    // double, texts as QString, binary values as QByteArray. A QVariant that holds a value of the
    // same type already takes the new one in place.
    void Read(qsizetype index, QVariant &value) const;
    // A value as it is stored; the bytes stay where they are until the store is cleared.
    void View(qsizetype index, HalvikField &field) const;

private:
    using Kind = HalvikField::Kind;
    struct Cell
    {
        union {
            qint64 integer;
            double real;
            const char *bytes;
        };
        qint32 size; // of a text or binary value
        Kind kind;
    };
    static constexpr size_t kCellsPerBlock = size_t(CBlockPool::kBlockSize) / sizeof(Cell);
    static_assert((kCellsPerBlock & (kCellsPerBlock - 1)) == 0, "a cell's place in its block is a bit mask");

    void Swap(CCellStore &other) noexcept;
    void AddCellBlock();
    // The next cell, its content undefined.
    Cell &Append()
    {
        if (size_t(m_count) == m_cellBlocks.size() * kCellsPerBlock)
            AddCellBlock();
        return m_cellBlocks.back()[size_t(m_count++) & (kCellsPerBlock - 1)];
    }
    const Cell &At(qsizetype index) const
    {
        return m_cellBlocks[size_t(index) / kCellsPerBlock][size_t(index) & (kCellsPerBlock - 1)];
    }
    Cell Keep(Kind kind, const char *bytes, qsizetype size);

    std::vector<Cell *> m_cellBlocks;
    std::vector<char *> m_byteBlocks;
    std::vector<std::unique_ptr<char[]>> m_largeValues; // longer than a block
    qsizetype m_count = 0;
    char *m_free = nullptr; // the unused end of the last byte block
    qsizetype m_left = 0;
};

} // namespace halvik
