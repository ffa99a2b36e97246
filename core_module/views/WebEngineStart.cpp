#include "core_module/views/WebEngineStart.h"

#include <QByteArray>
#include <QOpenGLContext>
#include <QtGlobal>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <unistd.h>

namespace core {

void PrepareWebEngine()
{
    static const char kDisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
    if (geteuid() == 0 && !qEnvironmentVariableIsSet(kDisableSandbox))
        qputenv(kDisableSandbox, QByteArrayLiteral("1"));
    if (!QOpenGLContext::globalShareContext())
        QtWebEngineQuick::initialize();
}

} // namespace core
