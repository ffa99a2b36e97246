// A library built on Qt's web engine, for the shell's tests of which modules show web pages.
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget *CreateWebView()
{
    return new QWebEngineView;
}
