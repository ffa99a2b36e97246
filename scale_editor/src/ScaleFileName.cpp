/*
 * Replaces forbidden characters one for one, so "A/B:C" becomes "A_B_C"; the length is kept and an
 * empty name stays empty.
 */
#include "scale_editor/src/ScaleFileName.h"

namespace quarnix {

QString ProposedFileName(const QString &scaleName)
{
    static const QString kForbidden = QStringLiteral("\"/\\:*?<>|");
    QString name = scaleName;
    for (QChar &character : name) {
        if (kForbidden.contains(character) || character.category() == QChar::Other_Control)
            character = QLatin1Char('_');
    }
    return name;
}

} // namespace quarnix
