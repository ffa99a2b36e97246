#pragma once

#include "interfaces/SuiteExport.h"

class QString;
class QUrl;
class QWidget;

namespace core {

class IHtmlViewInterFace;

// The module's web pages. Their views link the browser engine, whose libraries take long to
// load, so they live in a library of their own in the program folder (kWebPagesLibraryName),
// which the module loads with its first page (LoadWebPages) rather than with the module. The
// views it makes are widgets of the caller's windows, deleted with them. Their pages lead only
// where the page-address rule (PageAddress.h) permits for the program folder given: they show,
// follow and load only web addresses and files inside that folder, a page from a file reads no
// other file by script and reaches no other host, and no page opens a window.
class IWebPages
{
public:
    virtual ~IWebPages() = default;

    // A view (CAutoHtmlView) whose pages find window.external.OnJSMsg: the codes of the page it
    // was last told to show (Navigate) reach the handler.
    virtual QWidget *NewAutoHtmlView(IHtmlViewInterFace *handler, const QString &programDir, QWidget *parent) = 0;
    // A plain view: its pages get nothing of the program.
    virtual QWidget *NewHtmlView(const QString &programDir, QWidget *parent) = 0;
    // Shows the page at url in a view made above; an address that the rule refuses shows the
    // empty page "about:blank".
    virtual void Navigate(QWidget *view, const QUrl &url) = 0;
};

// The one export of the web pages library: its object, which lives as long as the process.
extern "C" {
SUITE_EXPORT IWebPages *GetWebPages();
}

using GetWebPagesFunc = IWebPages *(*)();

inline constexpr const char *kGetWebPagesName = "GetWebPages";

// The web pages library's file in the program folder.
inline constexpr const char *kWebPagesLibraryName = "libCoreWeb.so";

} // namespace core
