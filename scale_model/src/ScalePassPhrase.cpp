/*
 * Picks the pass phrase for scale files: the environment variable if it is set, even to an empty
 * value, otherwise the built-in default.
 */
#include "scale_model/include/ScalePassPhrase.h"

#include <QtGlobal>

QString ScalePassPhrase()
{
    if (qEnvironmentVariableIsSet(kScalePassPhraseVariable))
        return qEnvironmentVariable(kScalePassPhraseVariable);
    return QStringLiteral(SCALE_PASS_PHRASE_DEFAULT);
}
