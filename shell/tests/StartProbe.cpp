// Tells what the real Brevlon shows at its start, from inside the Brevlon process: the start-up
// test preloads this library into Brevlon (LD_PRELOAD). Once the main window has been shown and
// the event loop has turned, it writes what the window shows to the file PROBE_OUT and closes the
// window, so that Brevlon ends as it does for a user. One line per finding: "box <caption>|<text>"
// for every message box (answered with OK), then "title <the window's title>" and "tabs <the
// number of the navigation bar's tabs>".

#include "common/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QToolButton>

namespace {

void Report(const QString &line)
{
    QFile out(qEnvironmentVariable("PROBE_OUT"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        out.write((line + u'\n').toUtf8());
}

// Waits for the first showing of a main window; what it shows is written once the event loop
// has taken the next turn.
class CShownWindowProbe : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QMainWindow *>(watched);
        if (!window || event->type() != QEvent::Show)
            return false;
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [shown = QPointer<QMainWindow>(window)] {
                if (!shown)
                    return;
                Report(QStringLiteral("title ") + shown->windowTitle());
                Report(QStringLiteral("tabs %1").arg(
                    shown->findChildren<QToolButton *>(QStringLiteral("outlookTab")).size()));
                shown->close();
            },
            Qt::QueuedConnection);
        return false;
    }
};

void Start()
{
    if (qEnvironmentVariable("PROBE_OUT").isEmpty())
        return;
    // The probe belongs to Brevlon alone, not to the processes it starts.
    qunsetenv("LD_PRELOAD");
    SetMessageBoxHook([](const MessageBoxRequest &request) {
        Report(QStringLiteral("box %1|%2").arg(request.caption, request.text));
        return QMessageBox::Ok;
    });
    qApp->installEventFilter(new CShownWindowProbe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
