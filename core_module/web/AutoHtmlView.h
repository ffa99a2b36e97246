#pragma once

#include <QUrl>
#include <QWebEngineView>

namespace core {

class CHtmlViewPage;
class IHtmlViewInterFace;

// A web view whose page script finds the view as window.external: window.external.OnJSMsg(code)
// answers true at once, and the code reaches the handler afterwards, queued on the user-interface
// thread, so that a modal dialog opened for it never holds up the page's call. Only the page that
// the view was told to show as its own (Navigate) reaches the handler; any page the view is led
// to from there finds the method but nothing answers it. Its pages lead only where the
// page-address rule permits for the program folder (CHtmlViewPage).
class CAutoHtmlView : public QWebEngineView
{
    Q_OBJECT
public:
    CAutoHtmlView(const QString &programDir, QWidget *parent);

    void SetHandler(IHtmlViewInterFace *handler) { m_handler = handler; }
    IHtmlViewInterFace *GetHandler() const { return m_handler; }

    // Shows the page at url (the empty page when the rule refuses it); it is the page whose codes
    // reach the handler.
    void Navigate(const QUrl &url);

    // One code from the page: the handler's answer, true without a handler.
    bool OnJSMsg(long code);

private:
    friend class CAutoHtmlViewBridge;
    // Called by the page's script through the web channel.
    void OnPageMessage(int code);
    bool ShowsOwnPage() const;

    CHtmlViewPage *m_page;
    IHtmlViewInterFace *m_handler = nullptr;
    QUrl m_ownPage;
};

} // namespace core
