#include "core_module/web/HtmlViewPage.h"

#include "core_module/web/PageAddress.h"

#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace core {

namespace {

// What a page may take from a file: what it shows of it, never what its script could read. Script
// requests, workers, objects and frames (whose documents the page could reach) are refused; a
// style or a script only from a file made to be one, since the page could read the rules of a
// style and the errors of a script.
bool IsShownFile(const QWebEngineUrlRequestInfo &info)
{
    const QString path = info.requestUrl().path();
    switch (info.resourceType()) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
        return true;
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        return path.endsWith(QLatin1String(".css"), Qt::CaseInsensitive);
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
        return path.endsWith(QLatin1String(".js"), Qt::CaseInsensitive);
    default:
        return false;
    }
}

// Every request of the page passes the rule; a file only for what the page shows of it; and a
// page from a file asks nothing of another host.
class CPageRequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    CPageRequestFilter(const QString &programDir, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_programDir(programDir)
    { }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        bool permitted = IsPermittedPageUrl(url, m_programDir);
        if (url.isLocalFile())
            permitted = permitted && IsShownFile(info);
        else if (info.firstPartyUrl().isLocalFile())
            permitted = false;
        info.block(!permitted);
    }

private:
    QString m_programDir;
};

} // namespace

CHtmlViewPage::CHtmlViewPage(const QString &programDir, QObject *parent)
    : QWebEnginePage(parent), m_programDir(programDir)
{
    QWebEngineSettings *pageSettings = settings();
    pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // The page's own pictures and styles are files too; what a page may read of them is up to the
    // filter.
    pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    pageSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    setUrlRequestInterceptor(new CPageRequestFilter(programDir, this));
}

void CHtmlViewPage::Show(const QUrl &url)
{
    // A javascript: address given to load() would run in the page shown, without a navigation
    // that the rule could see.
    load(IsPermittedPageUrl(url, m_programDir) ? url : QUrl(QStringLiteral("about:blank")));
}

bool CHtmlViewPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    return IsPermittedPageUrl(url, m_programDir);
}

} // namespace core
