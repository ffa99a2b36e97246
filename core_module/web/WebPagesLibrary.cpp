#include "core_module/web/WebPagesLibrary.h"

#include "core_module/data/AppDir.h"

#include <QLibrary>
#include <QOpenGLContext>
#include <QtGlobal>
#include <QtGui/private/qopenglcontext_p.h>

#include <utility>

namespace core {

namespace {

// The context that the application's OpenGL contexts share, made when the application was
// started without one. It stays until the process ends: the application's graphics may use it
// until they are gone.
void EnsureSharedGraphicsContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

IWebPages *LoadWebPages()
{
    static IWebPages *pages = nullptr;
    if (pages)
        return pages;
    // The browser engine asks for that context as its library loads; a program that does not
    // know of web pages never made it.
    EnsureSharedGraphicsContext();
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
