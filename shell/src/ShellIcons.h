#pragma once

#include <QIcon>

namespace brevlon {

// The shell's own images, drawn in code: the program icon (also on the application button)
// and the image of the Exit command.
QIcon ProgramIcon();
QIcon ExitIcon();

} // namespace brevlon
