#pragma once

#include <QString>
#include <QVariant>

class QWebEngineView;
class QWidget;

namespace core {

// The web view of the guide or the notes pane, made by the web pages library.
QWebEngineView *WebView(QWidget *view);

// Runs a script on the view's page and waits for its result ("<no answer>" after ten seconds).
QVariant RunScript(QWebEngineView *view, const QString &script);

// Waits for the view's next page to finish loading; false when it failed or never came.
bool WaitForLoad(QWebEngineView *view);

} // namespace core
