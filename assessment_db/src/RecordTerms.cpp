/*
 * Writes one record member as an SQL term, with the overload chosen by the member's type. A failed
 * append can leave part of a term behind, so a text is usable only after true.
 */
#include "assessment_db/src/RecordTerms.h"

#include "assessment_db/src/DateText.h"

namespace morvel {

bool AppendTerm(CBoundedText &text, const QString &term, const QString &value)
{
    QString literal = value;
    // Doubling keeps a quote from ending the literal: it's becomes 'it''s'.
    literal.replace(u'\'', QStringLiteral("''"));
    return text.Append(u" ") && text.Append(term) && text.Append(u"='") && text.Append(literal) && text.Append(u"'");
}

bool AppendTerm(CBoundedText &text, const QString &term, qint32 value)
{
    return text.Append(u" ") && text.Append(term) && text.Append(u"= ") && text.Append(QString::number(value));
}

bool AppendTerm(CBoundedText &text, const QString &term, const FILETIME &value)
{
    QString date;
    return FormatDateText(value, date) && text.Append(u" ") && text.Append(term) && text.Append(u"=cdate('")
        && text.Append(date) && text.Append(u"')");
}

} // namespace morvel
