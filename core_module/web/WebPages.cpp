// The web pages library's export: the views of the module's pages over the browser engine.

#include "core_module/web/WebPages.h"

#include "core_module/web/AutoHtmlView.h"
#include "core_module/web/WebEngineStart.h"

#include <QWebEngineView>

namespace core {

namespace {

class CWebPages : public IWebPages
{
public:
    // Made with the first page, before any view starts the browser engine.
    CWebPages() { PrepareWebEngine(); }

    QWidget *NewAutoHtmlView(IHtmlViewInterFace *handler, QWidget *parent) override
    {
        auto *view = new CAutoHtmlView(parent);
        view->SetHandler(handler);
        return view;
    }

    QWidget *NewHtmlView(QWidget *parent) override { return new QWebEngineView(parent); }

    void Navigate(QWidget *view, const QUrl &url) override
    {
        if (auto *autoView = qobject_cast<CAutoHtmlView *>(view))
            autoView->Navigate(url);
        else if (auto *plainView = qobject_cast<QWebEngineView *>(view))
            plainView->load(url);
    }
};

} // namespace

IWebPages *GetWebPages()
{
    static CWebPages pages;
    return &pages;
}

} // namespace core
