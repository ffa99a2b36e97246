/*
 * Composes the condition and maximum-query texts within CBoundedText's limit, setting the output
 * only on success.
 */
#include "assessment_db/src/TableTexts.h"

namespace morvel {

int CopyWhereText(const char16_t *where, QString &text)
{
    CBoundedText bounded;
    // A null where passes as an empty text with result 1; callers that require a condition check
    // for null themselves.
    if (where && !bounded.Append(QStringView(where)))
        return 0;
    text = bounded.Text();
    return 1;
}

int BuildMaxQuery(const QString &table, const QString &column, const QString &where, QString &query)
{
    if (table.isEmpty() || column.isEmpty())
        return 0;
    CBoundedText bounded;
    // Single results are ignored because Failed() is checked once at the end.
    bounded.Append(u"SELECT MAX(");
    bounded.Append(column);
    bounded.Append(u") FROM ");
    bounded.Append(table);
    bounded.Append(u" ");
    if (!where.isEmpty()) {
        bounded.Append(u"  WHERE ");
        bounded.Append(where);
    }
    if (bounded.Failed())
        return 0;
    query = bounded.Text();
    return 1;
}

} // namespace morvel
