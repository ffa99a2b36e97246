/*
 * Settles, through an environment variable and Qt Quick's graphics setting, how pages will run; a
 * sandbox variable already set, whatever its value, is kept.
 */
#include "core_module/web/WebEngineStart.h"

#include <QByteArray>
#include <QQuickWindow>
#include <QtGlobal>

#include <unistd.h>

namespace core {

void PrepareWebEngine()
{
    static const char kDisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
    if (geteuid() == 0 && !qEnvironmentVariableIsSet(kDisableSandbox))
        qputenv(kDisableSandbox, QByteArrayLiteral("1"));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace core
