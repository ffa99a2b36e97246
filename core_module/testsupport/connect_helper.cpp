// Installs the module's reactions to the data layer's reports and starts the module's data
// context on the program folder given as the first argument, answering the message box itself:
// prints "caption|text" of every box, then "started" when the context is up. With "loop" after the
// folder it asks nothing of the context and runs the event loop, as the shell does once its window
// shows. After the teardown it reaches for the context once more and prints what that raised.

#include "common/MessageBox.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/reactions/DataReactions.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace core;

namespace {

// Registered before the context exists, so it runs after the context's teardown at exit.
void ReachForTheContextAfterTeardown()
{
    try {
        GetDataContext();
        std::fprintf(stdout, "context alive after teardown\n");
    } catch (const std::logic_error &error) {
        std::fprintf(stdout, "after teardown: %s\n", error.what());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object outlives main, as the shell's does when it unloads the module: the
    // context's teardown at exit still has the database.
    new QCoreApplication(argc, argv);
    if (argc < 2)
        return 2;
    SetAppDir(QString::fromLocal8Bit(argv[1]));
    SetMessageBoxHook([](const MessageBoxRequest &request) {
        const QByteArray line = (request.caption + QLatin1Char('|') + request.text).toUtf8();
        std::fprintf(stdout, "%s\n", line.constData());
        std::fflush(stdout);
        return QMessageBox::Ok;
    });
    InstallDataReactions();
    std::atexit(ReachForTheContextAfterTeardown);
    // As the module starts it: the database opens here, the lists load on a thread of their own.
    StartDataContext();
    if (argc == 3 && qstrcmp(argv[2], "loop") == 0)
        return QCoreApplication::exec();
    GetDataContext();
    std::fprintf(stdout, "started\n");
    return 0;
}
