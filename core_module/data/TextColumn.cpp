/*
 * Stores the texts of a column back to back in one byte array, each followed by a zero byte, with
 * the start offset of each row in a second list. Find searches the whole array at once and returns
 * a byte offset, which RowAt turns into a row.
 */
#include "core_module/data/TextColumn.h"

#include <algorithm>
#include <cstring>

namespace core {

void CTextColumn::Clear()
{
    m_bytes = QByteArray();
    m_starts = QList<qsizetype>();
}

void CTextColumn::Append(QByteArrayView text)
{
    m_starts.append(m_bytes.size());
    m_bytes.append(text);
    m_bytes.append('\0');
}

void CTextColumn::Replace(qsizetype row, QByteArrayView text)
{
    const qsizetype start = m_starts[row];
    const qsizetype length = End(row) - start;
    m_bytes.replace(start, length, text);
    const qsizetype moved = text.size() - length;
    if (moved == 0)
        return;
    // Replacing 2 bytes by 5 moves each later start by 3; the row's own start stays.
    for (qsizetype later = row + 1; later < m_starts.size(); ++later)
        m_starts[later] += moved;
}

void CTextColumn::Squeeze()
{
    m_bytes.squeeze();
    m_starts.squeeze();
}

// The row first must not start after offset. With starts 0, 3, 7, 12, offset 8 and first 0, step
// grows to 4, the search covers rows 2 and 3, and the result is row 2.
qsizetype CTextColumn::RowAt(qsizetype offset, qsizetype first) const
{
    // Matches come in row order, often close together: the rows from first are gone through in
    // growing steps, then the last step is halved down.
    const qsizetype count = m_starts.size();
    qsizetype step = 1;
    while (first + step < count && m_starts[first + step] <= offset)
        step *= 2;
    const auto from = m_starts.cbegin() + first + step / 2;
    const auto to = m_starts.cbegin() + std::min(first + step, count);
    return qsizetype(std::upper_bound(from, to, offset) - m_starts.cbegin()) - 1;
}

// The offset from must lie between 0 and the array's size. A keyword without a zero byte cannot
// match across two rows.
qsizetype CTextColumn::Find(QByteArrayView keyword, qsizetype from) const
{
    const void *at =
        memmem(m_bytes.constData() + from, size_t(m_bytes.size() - from), keyword.data(), size_t(keyword.size()));
    return at ? qsizetype(static_cast<const char *>(at) - m_bytes.constData()) : -1;
}

} // namespace core
