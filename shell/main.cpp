/*
 * Sets up Qt, starts CHealthApp and runs the event loop; when InitInstance fails, the loop is
 * skipped and the exit code is 0.
 */
#include "shell/src/HealthApp.h"
#include "common/ChineseApplication.h"

#include <QApplication>

using namespace brevlon;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevlon"));
    SetUpChineseApplication(application);

    CHealthApp app(QCoreApplication::applicationFilePath());
    if (!app.InitInstance())
        return app.ExitInstance();
    return app.ExitInstance(QApplication::exec());
}
