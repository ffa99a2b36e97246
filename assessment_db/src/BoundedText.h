#pragma once

#include <QString>
#include <QStringView>

namespace morvel {

// A text composed in a buffer of 1024 UTF-16 code units with its terminating zero: it holds at
// most 1023 code units. A piece that would not fit, or that holds a NUL (which would cut the
// text short), fails the text for good: every SET list, WHERE clause and MAX query is built in
// one of these, and a failed one fails its operation before the adapter is called.
class CBoundedText
{
public:
    static constexpr qsizetype Capacity = 1023;

    bool Append(QStringView piece);
    bool Failed() const { return m_failed; }
    bool IsEmpty() const { return m_text.isEmpty(); }
    const QString &Text() const { return m_text; }

private:
    QString m_text;
    bool m_failed = false;
};

} // namespace morvel
