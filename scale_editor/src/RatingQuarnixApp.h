#pragma once

#include <QStringList>

namespace quarnix {

// The editor program: takes an optional scale file from the command line and runs the main
// window modally; when that window closes, the program ends.
class CRatingQuarnixApp
{
public:
    // Runs the main window over the file named in arguments (the program's arguments, the
    // program itself first). Returns false: there is no message loop after the window.
    bool InitInstance(const QStringList &arguments);

    // The first argument after the program that is no option: the scale file to open.
    static QString FileToOpen(const QStringList &arguments);
};

} // namespace quarnix
