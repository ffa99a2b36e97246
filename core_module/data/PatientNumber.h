#pragma once

#include <QDate>
#include <QString>

namespace core {

// A patient number: the date as "%Y%m%d" followed by a running counter of at least five digits.
QString FormatPatientNumber(const QDate &date, quint64 counter);

// Today's first free patient number, counting up from the stored counter ([system]
// PatientNumber in the settings file, 1 when absent); nothing is stored.
QString ProposePatientNumber();

// Advances the stored counter by one (from 0 when absent).
void AdvancePatientCounter();

} // namespace core
