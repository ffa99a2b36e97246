#pragma once

namespace core {

// How the data layer's reports reach the user, installed by the module at start: a database
// that cannot be opened shows kConnectFailedText (kDatabaseDamagedText for a damaged one) under
// kConnectFailedCaption and ends the process with kConnectFailedExitCode; a message shows in the
// program's box with the application's name as caption, an OK button and the warning icon.
void InstallDataReactions();

} // namespace core
