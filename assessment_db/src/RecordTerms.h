#pragma once

#include "assessment_db/include/MorvelRecords.h"
#include "assessment_db/src/BoundedText.h"

namespace morvel {

// Whether a member takes part in SET lists and WHERE clauses: a text that is not exactly "NULL",
// an integer above 0, a date that is not one of the two unset markers.
bool IsSet(const QString &value);
bool IsSet(qint32 value);
bool IsSet(const FILETIME &value);

// Appends the term of a member: a blank, the term name, "=" and the value as an SQL literal
// (TERM='text' with quotes doubled, TERM= 5, TERM=cdate('YYYY-MM-DD HH:MM:SS')).
bool AppendTerm(CBoundedText &text, const QString &term, const QString &value);
bool AppendTerm(CBoundedText &text, const QString &term, qint32 value);
bool AppendTerm(CBoundedText &text, const QString &term, const FILETIME &value);

} // namespace morvel
