#pragma once

#include <QString>

// A message of the module in the program's own box: the application's name as caption, an OK
// button and the warning icon.
void ShowAppMessage(const QString &text);
