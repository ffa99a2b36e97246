// The web pages library's export: the views of the module's pages over the browser engine.

#include "core_module/web/WebPages.h"

#include "core_module/web/AutoHtmlView.h"
#include "core_module/web/HtmlViewPage.h"
#include "core_module/web/WebEngineStart.h"

#include <QWebEngineView>

namespace core {

namespace {

class CWebPages : public IWebPages
{
public:
    // Made with the first page, before any view starts the browser engine.
    CWebPages() { PrepareWebEngine(); }

    QWidget *NewAutoHtmlView(IHtmlViewInterFace *handler, const QString &programDir, QWidget *parent) override
    {
        auto *view = new CAutoHtmlView(programDir, parent);
        view->SetHandler(handler);
        return view;
    }

    QWidget *NewHtmlView(const QString &programDir, QWidget *parent) override
    {
        auto *view = new QWebEngineView(parent);
        view->setPage(new CHtmlViewPage(programDir, view));
        return view;
    }

    void Navigate(QWidget *view, const QUrl &url) override
    {
        if (auto *autoView = qobject_cast<CAutoHtmlView *>(view))
            autoView->Navigate(url);
        else if (auto *plainView = qobject_cast<QWebEngineView *>(view)) {
            if (auto *page = qobject_cast<CHtmlViewPage *>(plainView->page()))
                page->Show(url);
        }
    }
};

} // namespace

IWebPages *GetWebPages()
{
    static CWebPages pages;
    return &pages;
}

} // namespace core
