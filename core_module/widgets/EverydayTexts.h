#pragma once

#include "core_module/data/PatientNumber.h"

#include <QDate>
#include <QString>

namespace core {

// The longest texts of the kinds that the module's windows show every day. A control that shows
// one of them is given the room for it (SetDialogUnitsWidth, common/DialogUnits.h).

// A name of ten characters: names of patients, doctors, departments, careers and records run to
// that.
inline const QString kLongestName = QString(10, QChar(0x4E2D));

// A patient number of the form the module gives.
inline QString LongestPatientNumber()
{
    return FormatPatientNumber(QDate(2000, 1, 1), 0);
}

// An age of three digits.
inline constexpr int kLongestAge = 100;

} // namespace core
