/*
 * Prefers the environment variable whenever it is set, even if empty, to the built-in default.
 */
#include "scale_model/files/ScalePassPhrase.h"

#include <QtGlobal>

QString ScalePassPhrase()
{
    if (qEnvironmentVariableIsSet(kScalePassPhraseVariable))
        return qEnvironmentVariable(kScalePassPhraseVariable);
    return QStringLiteral(SCALE_PASS_PHRASE_DEFAULT);
}
