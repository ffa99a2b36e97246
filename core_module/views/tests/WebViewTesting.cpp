/*
 * Lets tests wait for a web view, whose scripts and page loads finish later, by running the event
 * loop until the answer or a time limit comes.
 */
#include "core_module/views/tests/WebViewTesting.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace core {

QWebEngineView *WebView(QWidget *view)
{
    return qobject_cast<QWebEngineView *>(view);
}

QVariant RunScript(QWebEngineView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QStringLiteral("<no answer>");
    return result;
}

bool WaitForLoad(QWebEngineView *view)
{
    // Counts only loads that finish after this line, so the call must come before the load can
    // end.
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    return loaded.wait(15000) && loaded.first().first().toBool();
}

} // namespace core
