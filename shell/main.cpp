#include "shell/src/HealthApp.h"

#include <QApplication>
#include <QFont>

using namespace brevlon;

int main(int argc, char *argv[])
{
    // A module shows web pages; their engine needs shared OpenGL contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevlon"));
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"));

    CHealthApp app(QCoreApplication::applicationFilePath());
    if (!app.InitInstance())
        return app.ExitInstance();
    return app.ExitInstance(QApplication::exec());
}
