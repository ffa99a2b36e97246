#include "core_module/views/WebEngineStart.h"

#include <QByteArray>
#include <QFile>
#include <QLibrary>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtGlobal>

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

} // namespace

void PrepareWebEngine()
{
    static const char kDisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
    if (geteuid() == 0 && !qEnvironmentVariableIsSet(kDisableSandbox))
        qputenv(kDisableSandbox, QByteArrayLiteral("1"));
    // The engine leaves functions of its own with the application, run when it ends: once it
    // starts, its libraries stay loaded, also after the host frees this module's library.
    static const bool kept = [] {
        KeepLibraryOf(&QWebEngineView::staticMetaObject);
        KeepLibraryOf(&QWebEngineProfile::staticMetaObject);
        return true;
    }();
    Q_UNUSED(kept);
}

} // namespace core
