// Starts the module's data context on the program folder given as the first argument, answers a
// topic in a patient's record (patient number, record name, topic and option after the folder)
// and ends, leaving the answer to the context's teardown at exit.

#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"

#include <QCoreApplication>

using namespace core;

int main(int argc, char *argv[])
{
    // The application object outlives main, as the shell's does when it unloads the module: the
    // context's teardown at exit still has the database.
    new QCoreApplication(argc, argv);
    if (argc != 6)
        return 2;
    const auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    SetAppDir(arg(1));
    // As the module starts it: the database opens here, the lists load on a thread of their own.
    StartDataContext();
    CDataContext &context = GetDataContext();
    if (!context.SetCurrentPatient(arg(2)) || !context.GetCurrentPatient()->SetCurrentRecord(arg(3), false, true)
        || !context.GetCurrentPatient()->SetAnswer(arg(4), arg(5)))
        return 3;
    return 0;
}
