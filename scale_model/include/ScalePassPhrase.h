#pragma once

#include <QString>

// The pass phrase from which the scale-file key is derived. Core and the editor read the same
// setting, so each reads what the other writes: the value of the environment variable
// SCALE_PASS_PHRASE when it is set (an empty value means plain, unenciphered scale files),
// otherwise the default compiled in from the build's SCALE_PASS_PHRASE cache entry.
QString ScalePassPhrase();

// The environment variable that overrides the compiled-in default.
inline constexpr char kScalePassPhraseVariable[] = "SCALE_PASS_PHRASE";
