#include "core_module/web/WebEngineStart.h"

#include <QByteArray>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QtGlobal>
#include <QtGui/private/qopenglcontext_p.h>

#include <unistd.h>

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

void PrepareWebEngine()
{
    static const char kDisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
    if (geteuid() == 0 && !qEnvironmentVariableIsSet(kDisableSandbox))
        qputenv(kDisableSandbox, QByteArrayLiteral("1"));
    static const bool prepared = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        EnsureSharedGraphicsContext();
        return true;
    }();
    Q_UNUSED(prepared);
}

} // namespace core
