#pragma once

#include <QString>

#include <functional>

namespace core {

// The data layer shows no windows. What it has to tell the user it reports here, and the module
// installs at start how each report reaches the user. A report with no reaction installed is
// dropped.

// Why the assessment database of the program folder cannot be opened: a database whose pages are
// damaged, and one that another program holds locked, are told apart from every other cause
// (missing, no database at all).
enum class ConnectFailure { Unavailable, Damaged, Busy };

// The assessment database of the program folder cannot be opened. When the reaction returns,
// the module goes on without a database.
void SetConnectFailedReaction(std::function<void(ConnectFailure why)> reaction);
void ReportConnectFailed(ConnectFailure why);

// A message of the module for the user (an operation on the lists failed).
void SetAppMessageReaction(std::function<void(const QString &text)> reaction);
void ReportAppMessage(const QString &text);

} // namespace core
