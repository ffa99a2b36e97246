// Starts the module's data context on the program folder given as the first argument, answering
// the message box itself: prints "caption|text" of every box, then "started" when the context is
// up. With a patient number, record name, topic and option after it, it answers that topic in that
// record and ends, leaving the answer to the context's teardown.

#include "AppDir.h"
#include "DataContext.h"
#include "MessageBox.h"

#include <QCoreApplication>

#include <cstdio>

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
    CDataContext &context = GetDataContext();
    std::fprintf(stdout, "started\n");
    if (argc >= 6) {
        const auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
        if (!context.SetCurrentPatient(arg(2)) || !context.GetCurrentPatient()->SetCurrentRecord(arg(3), false, true)
            || !context.GetCurrentPatient()->SetAnswer(arg(4), arg(5)))
            return 3;
    }
    return 0;
}
