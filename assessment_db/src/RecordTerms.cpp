#include "assessment_db/src/RecordTerms.h"

#include "assessment_db/src/DateText.h"

namespace morvel {

bool IsSet(const QString &value)
{
    return value != QLatin1String("NULL");
}

bool IsSet(qint32 value)
{
    return value > 0;
}

bool IsSet(const FILETIME &value)
{
    // Compared to the second: dates pass through the database to the second.
    const std::int64_t seconds = filetime::WholeSeconds(value);
    return seconds != filetime::WholeSeconds(DateNotSetMarker) && seconds != filetime::WholeSeconds(DateNullMarker);
}

bool AppendTerm(CBoundedText &text, const QString &term, const QString &value)
{
    QString literal = value;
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
