/*
 * Builds the WHERE texts for the database calls out of column names and quoted values.
 */
#include "core_module/data/SqlLiteral.h"

namespace core {

std::optional<QString> SqlTextLiteral(const QString &value)
{
    if (value.contains(QChar(0)))
        return std::nullopt;
    QString literal = value;
    // O'Brien becomes 'O''Brien' once the outer quotes are added.
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + literal + QLatin1Char('\'');
}

// One value that cannot be quoted voids the whole condition, since leaving out its term would
// select more rows. An empty list gives an empty condition.
std::optional<QString> SqlEqualsCondition(std::initializer_list<std::pair<QString, QString>> columnValues)
{
    QString condition;
    for (const auto &[column, value] : columnValues) {
        const auto literal = SqlTextLiteral(value);
        if (!literal)
            return std::nullopt;
        if (!condition.isEmpty())
            condition += QLatin1String(" AND ");
        condition += column + QLatin1Char('=') + *literal;
    }
    return condition;
}

std::optional<QString> PatientNumberCondition(const QString &number)
{
    return SqlEqualsCondition({{QStringLiteral("PatientNumber"), number}});
}

} // namespace core
