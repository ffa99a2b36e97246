#pragma once

#include <QString>

// Numbers in node attributes are text. They are read leniently: leading blanks and a sign are
// accepted, reading stops at the first character that is not a digit, no digits gives 0, and a
// value too large for the type is held at the type's limit.
int ReadInt(const QString &text);
unsigned ReadUnsigned(const QString &text);

// Holds a wide sum at the limits of int.
int ClampToInt(long long value);

// "%.1f" with an exact half rounded away from zero (0.25 gives "0.3").
QString FormatFixed1(double value);
