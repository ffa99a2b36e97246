#include "core_module/web/WebPagesLibrary.h"

#include "core_module/data/AppDir.h"

#include <QLibrary>
#include <QtGlobal>

#include <utility>

namespace core {

IWebPages *LoadWebPages()
{
    static IWebPages *pages = nullptr;
    if (pages)
        return pages;
    QLibrary library(GetAppDir() + QString::fromLatin1(kWebPagesLibraryName));
    auto getPages = reinterpret_cast<GetWebPagesFunc>(library.resolve(kGetWebPagesName));
    if (!getPages) {
        static bool told = false;
        if (!std::exchange(told, true))
            qWarning("The web pages cannot be shown: %s", qUtf8Printable(library.errorString()));
        library.unload();
        return nullptr;
    }
    // Never unloaded: the browser engine leaves functions of its own with the application, run
    // when it ends, also after the host has freed the module.
    pages = getPages();
    return pages;
}

} // namespace core
