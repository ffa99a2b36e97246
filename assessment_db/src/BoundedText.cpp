/*
 * Appends a piece whole or not at all, and once one is refused, refuses every later one.
 */
#include "assessment_db/src/BoundedText.h"

namespace morvel {

bool CBoundedText::Append(QStringView piece)
{
    if (m_failed)
        return false;
    if (m_text.size() + piece.size() > Capacity || piece.contains(QChar(u'\0'))) {
        m_failed = true;
        return false;
    }
    m_text += piece;
    return true;
}

} // namespace morvel
