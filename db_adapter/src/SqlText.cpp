/*
 * Finds keywords and closing parentheses in SQL text while leaving single-quoted literals alone,
 * and uses both searches to unwrap CDATE( ) calls. Each search takes its candidates from indexOf
 * and lets a quote scanner discard those inside a literal. The unwrapping alternates between them:
 * one finds where a wrapper opens, the other where it closes, and the next round starts behind
 * that.
 */
#include "db_adapter/src/SqlText.h"

namespace halvik {

namespace {

bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Whether the character at index lies inside a single-quoted literal. A doubled quote inside a
// literal leaves and re-enters it, which comes to the same.
class CLiteralScanner
{
public:
    explicit CLiteralScanner(QStringView text) : m_text(text) { }
    // Advances to index (never backwards) and tells whether that character is literal text,
    // counting the quotes that open and close a literal as part of it.
    bool InsideLiteralAt(qsizetype index)
    {
        // Resumes where the last call stopped, so a whole search reads the text once; indexes must
        // therefore come in rising order.
        for (; m_next <= index; ++m_next) {
            if (m_text[m_next] == u'\'') {
                m_quoteAtNext = true;
                m_inside = !m_inside;
            } else {
                m_quoteAtNext = false;
            }
        }
        // At a closing quote m_inside is already false, and m_quoteAtNext still counts it: for 'a'
        // the answer is true at 0, 1 and 2.
        return m_inside || m_quoteAtNext;
    }

private:
    QStringView m_text;
    qsizetype m_next = 0;
    bool m_inside = false;
    bool m_quoteAtNext = false;
};

} // namespace

qsizetype FindKeyword(QStringView statement, QStringView word, qsizetype from)
{
    if (word.isEmpty())
        return -1;
    // Scanning starts at 0 even when from is larger, because the quotes before from decide whether
    // it lies in a literal.
    CLiteralScanner scanner(statement);
    const bool wordEndsInName = IsNameCharacter(word.back());
    for (qsizetype at = statement.indexOf(word, qMax<qsizetype>(from, 0), Qt::CaseInsensitive); at >= 0;
         at = statement.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + word.size();
        const bool startsWord = at == 0 || !IsNameCharacter(statement[at - 1]);
        // A word ending in a symbol, such as CDATE(, may be followed directly by a letter or
        // digit.
        const bool endsWord = !wordEndsInName || end == statement.size() || !IsNameCharacter(statement[end]);
        if (startsWord && endsWord && !scanner.InsideLiteralAt(at))
            return at;
    }
    return -1;
}

qsizetype FindClosingParenthesis(QStringView statement, qsizetype from)
{
    CLiteralScanner scanner(statement);
    for (qsizetype at = statement.indexOf(u')', qMax<qsizetype>(from, 0)); at >= 0;
         at = statement.indexOf(u')', at + 1)) {
        if (!scanner.InsideLiteralAt(at))
            return at;
    }
    return -1;
}

QString StripCDateWrappers(const QString &statement, const std::function<QString(QStringView)> &segment)
{
    static const QString wrapper = QStringLiteral("CDATE(");
    const QStringView text(statement);
    QString out;
    qsizetype from = 0;
    // For d=cdate('x') AND e, "d=" goes through segment, 'x' is copied as it stands, and " AND e"
    // is appended after the loop without segment.
    for (qsizetype at = FindKeyword(text, wrapper); at >= 0; at = FindKeyword(text, wrapper, from)) {
        const QStringView before = text.mid(from, at - from);
        out += segment ? segment(before) : before.toString();
        const qsizetype inner = at + wrapper.size();
        const qsizetype close = FindClosingParenthesis(text, inner);
        if (close < 0) {
            from = inner;
            break;
        }
        out += text.mid(inner, close - inner);
        from = close + 1;
    }
    out += text.mid(from);
    return out;
}

QString StringLiteral(const QString &text)
{
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

} // namespace halvik
