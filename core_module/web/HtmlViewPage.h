#pragma once

#include <QString>
#include <QWebEnginePage>

namespace core {

// The page of the module's web views (the guide and the topic notes). It shows, follows and loads
// only what the page-address rule permits for its program folder (PageAddress.h); a page from a
// file reaches no other host, reads no other file by script and opens no window.
class CHtmlViewPage : public QWebEnginePage
{
    Q_OBJECT
public:
    CHtmlViewPage(const QString &programDir, QObject *parent);

    // Shows url, or the empty page "about:blank" when the rule refuses it.
    void Show(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QString m_programDir;
};

} // namespace core
