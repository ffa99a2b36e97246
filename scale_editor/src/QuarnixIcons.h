#pragma once

#include <QIcon>

namespace quarnix {

// The editor's icons, drawn in code: the program (a rating sheet with a pen), a group (a folder)
// and a topic (a question sheet).
QIcon ProgramIcon();
QIcon GroupIcon();
QIcon TopicIcon();

} // namespace quarnix
