#include "core_module/views/WebEngineStart.h"

#include <QByteArray>
#include <QFile>
#include <QLibrary>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtGlobal>
#include <QtGui/private/qopenglcontext_p.h>

#include <dlfcn.h>
#include <unistd.h>

namespace core {

namespace {

// Keeps the library that holds the address loaded until the process ends.
void KeepLibraryOf(const void *address)
{
    Dl_info info;
    if (!dladdr(address, &info) || !info.dli_fname)
        return;
    QLibrary library(QFile::decodeName(info.dli_fname));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    library.load();
}

// The context that the application's OpenGL contexts share, made when the application was
// started without one. It stays until the process ends: the application's graphics may use it
// until they are gone, and this library may be freed before the application ends.
void EnsureSharedGraphicsContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

void PrepareWebEngine()
{
    static const char kDisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
    if (geteuid() == 0 && !qEnvironmentVariableIsSet(kDisableSandbox))
        qputenv(kDisableSandbox, QByteArrayLiteral("1"));
    static const bool prepared = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        EnsureSharedGraphicsContext();
        // The engine leaves functions of its own with the application, run when it ends: once it
        // starts, its libraries stay loaded, also after the host frees this module's library.
        KeepLibraryOf(&QWebEngineView::staticMetaObject);
        KeepLibraryOf(&QWebEngineProfile::staticMetaObject);
        return true;
    }();
    Q_UNUSED(prepared);
}

} // namespace core
