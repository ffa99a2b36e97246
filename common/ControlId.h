#pragma once

#include <QString>

// Dialogs built in code keep the control ids of their design as named constants; each control
// carries its id's name as objectName, so that it can be found by name. The id must name a constant.
#define SET_CONTROL_ID(widget, id) (static_cast<void>(id), (widget)->setObjectName(QStringLiteral(#id)))

// The ids of a dialog's OK and Cancel buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
