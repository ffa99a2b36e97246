#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace core {

// One text of every row, compactly: all the texts as UTF-8, back to back in one arena, each
// followed by a zero byte, and where each begins. A row is addressed by its place.
class CTextColumn
{
public:
    qsizetype Count() const { return m_starts.size(); }
    // The text of a row, without its zero byte.
    QByteArrayView At(qsizetype row) const
    {
        const qsizetype start = m_starts[row];
        return QByteArrayView(m_bytes.constData() + start, End(row) - start);
    }

    void Clear();
    void Append(QByteArrayView text);
    // Replaces a row's text; the texts after it move.
    void Replace(qsizetype row, QByteArrayView text);
    // Gives back what the arena holds in reserve.
    void Squeeze();

    // Calls found(row) for each row whose text holds keyword (a keyword with a zero byte is held
    // by none), in row order. One scan over the arena: a match cannot run from one text into the
    // next, because the zero bytes between them are in no keyword.
    template <typename Found>
    void ForEachContaining(QByteArrayView keyword, Found found) const;

private:
    qsizetype End(qsizetype row) const { return (row + 1 < m_starts.size() ? m_starts[row + 1] : m_bytes.size()) - 1; }
    // The row whose text (or zero byte) holds the arena's byte at offset, looked for from the row
    // first onwards.
    qsizetype RowAt(qsizetype offset, qsizetype first) const;
    // Where keyword next begins in the arena at or after from; -1 when nowhere.
    qsizetype Find(QByteArrayView keyword, qsizetype from) const;

    QByteArray m_bytes;
    QList<qsizetype> m_starts;
};

template <typename Found>
void CTextColumn::ForEachContaining(QByteArrayView keyword, Found found) const
{
    if (keyword.isEmpty() || keyword.contains('\0'))
        return;
    qsizetype row = 0;
    for (qsizetype at = Find(keyword, 0); at >= 0;) {
        row = RowAt(at, row);
        found(row);
        // The search goes on with the next row.
        if (++row == m_starts.size())
            return;
        at = Find(keyword, m_starts[row]);
    }
}

} // namespace core
