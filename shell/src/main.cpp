/*
 * Starts the shell and runs its event loop. The font loading is waited for before CHealthApp is
 * created.
 */
#include "common/ChineseApplication.h"
#include "shell/src/FontWarmUp.h"
#include "shell/src/HealthApp.h"

#include <QApplication>

using namespace brevlon;

int main(int argc, char *argv[])
{
    // The font configuration loads while the application connects to the display.
    CFontWarmUp fonts;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevlon"));
    SetUpChineseApplication(application);
    fonts.Wait();

    CHealthApp app(QCoreApplication::applicationFilePath());
    // A failed start skips the event loop but still leaves through ExitInstance.
    if (!app.InitInstance())
        return app.ExitInstance();
    return app.ExitInstance(QApplication::exec());
}
