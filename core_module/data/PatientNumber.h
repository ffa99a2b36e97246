#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace core {

// A patient number: the date as "%Y%m%d" followed by a running counter of at least five digits.
QString FormatPatientNumber(const QDate &date, quint64 counter);

// Today's first free patient number, counting up from the stored counter ([system]
// PatientNumber in the settings file, 1 when absent); nothing is stored.
QString ProposePatientNumber();

// Whether a patient has that number; nothing when the patients could not be read.
std::optional<bool> IsPatientNumberTaken(const QString &number);

// Advances the stored counter by one (from 0 when absent).
void AdvancePatientCounter();
// Advances the stored counter by one, and further when that number's own counter is not below
// it, so that the counter lies past the number: for a number taken in place of a proposed one.
void AdvancePatientCounterPast(const QString &number);

} // namespace core
