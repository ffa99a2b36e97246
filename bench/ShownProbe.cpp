// Preloaded (LD_PRELOAD) into a program that a start-up benchmark starts: as soon as the
// program's first main window is exposed on the screen it writes "shown" on its standard output
// and closes that window, so that the program ends as it does for a user.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

class ShownProbe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || m_seen)
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window || !window->isExposed())
            return false;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *main = qobject_cast<QMainWindow *>(widget);
            if (main && main->windowHandle() == window) {
                m_seen = true;
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QTimer::singleShot(0, main, &QWidget::close);
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

void InstallProbe()
{
    qApp->installEventFilter(new ShownProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
