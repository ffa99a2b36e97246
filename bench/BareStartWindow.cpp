// The baseline of bench_brevlon_start: a bare Qt Widgets main window, shown maximised the way the
// shell shows its frame. With a page path, the window shows that page in a QWebEngineView, drawn
// by Qt Quick's software renderer as the shell's pages are.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>

#ifdef BARE_WEB_VIEW
#include <QQuickWindow>
#include <QUrl>
#include <QWebEngineView>
#endif

int main(int argc, char *argv[])
{
#ifdef BARE_WEB_VIEW
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
#endif
    QApplication application(argc, argv);
    QMainWindow window;
#ifdef BARE_WEB_VIEW
    if (argc < 2)
        return 2;
    auto *view = new QWebEngineView(&window);
    view->setUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    window.setCentralWidget(view);
#endif
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
