#include "shell/src/HealthApp.h"
#include "common/ChineseApplication.h"
#include "common/WebViewModules.h"

#include <QApplication>
#include <QFileInfo>

using namespace brevlon;

namespace {

// The folder of the running program, ending in '/', before there is an application to ask.
QString ProgramFolderAtStart()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + u'/';
}

} // namespace

int main(int argc, char *argv[])
{
    // The web engine of a module that shows web pages needs OpenGL contexts shared from the start
    // of the application. Loading OpenGL is much of the start-up, so it is paid only when a module
    // in the "comment" folder is built on the web engine.
    if (ModulesUseWebViews(ProgramFolderAtStart() + QStringLiteral("comment/")))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevlon"));
    SetUpChineseApplication(application);

    CHealthApp app(QCoreApplication::applicationFilePath());
    if (!app.InitInstance())
        return app.ExitInstance();
    return app.ExitInstance(QApplication::exec());
}
