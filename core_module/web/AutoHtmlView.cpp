#include "core_module/web/AutoHtmlView.h"

#include "core_module/web/HtmlViewInterFace.h"
#include "core_module/web/HtmlViewPage.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace core {

namespace {

// The name under which the view is published on the page's web channel.
const QString kChannelObjectName = QStringLiteral("external");

// Defines window.external.OnJSMsg on every document of the page before its own scripts run. The
// method answers true at once; the code travels over the web channel, waiting in a queue while
// the channel is still being opened.
const char kExternalScript[] = R"(
(function () {
    var pending = [];
    var view = null;
    new QWebChannel(qt.webChannelTransport, function (channel) {
        view = channel.objects.external;
        pending.forEach(function (code) { view.OnJSMsg(code); });
        pending = [];
    });
    var external = {
        OnJSMsg: function (code) {
            code = Number(code) | 0;
            if (view)
                view.OnJSMsg(code);
            else
                pending.push(code);
            return true;
        }
    };
    try { window.external = external; } catch (e) { }
    if (window.external !== external)
        window.external.OnJSMsg = external.OnJSMsg;
})();
)";

QString ExternalScriptSource()
{
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!channelScript.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(channelScript.readAll()) + QString::fromUtf8(kExternalScript);
}

// Strips what a click on an in-page link adds to the address.
QUrl PageOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

} // namespace

// The object that the page's script reaches as window.external.
class CAutoHtmlViewBridge : public QObject
{
    Q_OBJECT
public:
    explicit CAutoHtmlViewBridge(CAutoHtmlView *view) : QObject(view), m_view(view) { }

    Q_INVOKABLE void OnJSMsg(int code) { m_view->OnPageMessage(code); }

private:
    CAutoHtmlView *m_view;
};

CAutoHtmlView::CAutoHtmlView(const QString &programDir, QWidget *parent)
    : QWebEngineView(parent), m_page(new CHtmlViewPage(programDir, this))
{
    setPage(m_page);
    auto *channel = new QWebChannel(this);
    channel->registerObject(kChannelObjectName, new CAutoHtmlViewBridge(this));
    page()->setWebChannel(channel, QWebEngineScript::MainWorld);

    QWebEngineScript script;
    script.setName(QStringLiteral("external"));
    script.setSourceCode(ExternalScriptSource());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    page()->scripts().insert(script);
}

void CAutoHtmlView::Navigate(const QUrl &url)
{
    m_ownPage = PageOf(url);
    m_page->Show(url);
}

bool CAutoHtmlView::OnJSMsg(long code)
{
    if (!m_handler)
        return true;
    int value = int(code);
    return m_handler->OnHtmlMessage(&value);
}

bool CAutoHtmlView::ShowsOwnPage() const
{
    return !m_ownPage.isEmpty() && PageOf(page()->url()) == m_ownPage;
}

void CAutoHtmlView::OnPageMessage(int code)
{
    if (!ShowsOwnPage())
        return;
    // Queued with the view as context: a view that is gone by then runs nothing.
    QMetaObject::invokeMethod(
        this, [this, code] { OnJSMsg(code); }, Qt::QueuedConnection);
}

} // namespace core

#include "AutoHtmlView.moc"
