#pragma once

#include <QString>

// Each control of a dialog built in code has an id, a named constant (IDC_DEFAULT_DOCTOR); the
// control carries its id's name as objectName, so that it can be found by name. The id must name a
// constant.
#define SET_CONTROL_ID(widget, id) (static_cast<void>(id), (widget)->setObjectName(QStringLiteral(#id)))

// The ids of a dialog's OK and Cancel buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
