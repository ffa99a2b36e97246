// Another workstation answering topics through the work view, in a process of its own. Arguments:
// the program folder, a patient number and a record name, then "scale id=count" for each scale
// to answer, optionally followed by "--wait". It makes the patient and the record current, shows
// the two views, and for each scale selects it in the scale tree and clicks through that many
// topics, the i-th topic's option at position i modulo the topic's option count, printing
// "answered N" after the N-th click. With "--wait" it then waits to be killed; otherwise it ends
// as the module ends, with the data context's teardown.

#include "common/MessageBox.h"
#include "core_module/data/AppDir.h"
#include "core_module/data/DataContext.h"
#include "core_module/reactions/DataReactions.h"
#include "core_module/testsupport/TreeItems.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/MainDlg.h"
#include "core_module/views/OptionButton.h"
#include "core_module/views/ScaleTree.h"
#include "core_module/views/TopicDlg.h"
#include "core_module/views/tests/ViewsFixture.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

using namespace core;

namespace {

void Print(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object outlives main, as the shell's does: the context's teardown at exit
    // still has it.
    auto *application = new QApplication(argc, argv);
    const QStringList arguments = application->arguments();
    if (arguments.size() < 4)
        return 2;
    SetAppDir(arguments[1]);
    SetMessageBoxHook([](const MessageBoxRequest &request) {
        Print(request.caption + QLatin1Char('|') + request.text);
        return QMessageBox::Ok;
    });
    InstallDataReactions();
    CDataContext &context = GetDataContext();
    if (!context.SetCurrentPatient(arguments[2]) || !context.GetCurrentPatient()
        || !context.GetCurrentPatient()->SetCurrentRecord(arguments[3], false, true))
        return 3;

    QWidget window;
    CLeftViewDlg *left = nullptr;
    CMainDlg *main = nullptr;
    PlaceViews(&window, left, main);

    int answered = 0;
    bool wait = false;
    for (const QString &argument : arguments.mid(4)) {
        if (argument == QLatin1String("--wait")) {
            wait = true;
            continue;
        }
        const QString scaleId = argument.section(QLatin1Char('='), 0, 0);
        const int count = argument.section(QLatin1Char('='), 1).toInt();
        QTreeWidgetItem *item = TreeItemOf(left->GetScaleTree(), scaleId);
        if (!item)
            return 4;
        left->GetScaleTree()->setCurrentItem(item);
        for (int i = 0; i < count; ++i) {
            const QList<COptionButton *> options = main->GetTopicDlg()->GetOptionButtons();
            if (options.isEmpty())
                return 5;
            options.at(i % options.size())->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Print(QStringLiteral("answered %1").arg(++answered));
        }
    }
    if (!wait)
        return 0;
    // Killed long before this.
    QTimer::singleShot(120000, application, [] { QCoreApplication::exit(6); });
    return application->exec();
}
