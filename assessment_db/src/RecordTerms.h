#pragma once

#include "assessment_db/include/MorvelRecords.h"
#include "assessment_db/src/BoundedText.h"

namespace morvel {

// Appends the term of a member: a blank, the term name, "=" and the value as an SQL literal
// (TERM='text' with quotes doubled, TERM= 5, TERM=cdate('YYYY-MM-DD HH:MM:SS')).
bool AppendTerm(CBoundedText &text, const QString &term, const QString &value);
bool AppendTerm(CBoundedText &text, const QString &term, qint32 value);
bool AppendTerm(CBoundedText &text, const QString &term, const FILETIME &value);

} // namespace morvel
