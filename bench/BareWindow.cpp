// The baseline of the shell's start-up: a bare Qt Widgets main window, shown maximised as the
// shell shows its frame.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Brevlon"));
    window.showMaximized();
    return QApplication::exec();
}
