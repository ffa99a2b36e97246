#include "shell/src/HealthApp.h"

#include <QApplication>
#include <QFont>

using namespace brevlon;

// The application makes no OpenGL contexts at its start: a module that shows web pages makes
// the shared contexts their engine needs before its first page.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevlon"));
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"));

    CHealthApp app(QCoreApplication::applicationFilePath());
    if (!app.InitInstance())
        return app.ExitInstance();
    return app.ExitInstance(QApplication::exec());
}
