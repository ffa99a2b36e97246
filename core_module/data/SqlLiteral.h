#pragma once

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace core {

// The one way a value from outside enters an SQL text of the module: as a string literal, in
// single quotes with every single quote inside doubled. A value holding a NUL character cannot be
// written as a literal and gives nothing; the operation that needed it then fails.
std::optional<QString> SqlTextLiteral(const QString &value);

// "column='value'" terms joined by " AND ", for the WHERE texts of the database exports; nothing
// when a value cannot be written as a literal. Column names are the program's own.
std::optional<QString> SqlEqualsCondition(std::initializer_list<std::pair<QString, QString>> columnValues);

// PatientNumber='number'; nothing when the number cannot be written as SQL.
std::optional<QString> PatientNumberCondition(const QString &number);

} // namespace core
