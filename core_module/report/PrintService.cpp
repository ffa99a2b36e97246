#include "core_module/report/PrintService.h"

#include "core_module/data/AppDir.h"

#include <QLibrary>

namespace core {

IOstrel *BindPrintService()
{
    // The library stays loaded when the QLibrary object goes: previews may outlive this call.
    QLibrary library(QStringLiteral("%1%2").arg(GetAppDir(), QString::fromLatin1(kOstrelLibraryName)));
    auto create = reinterpret_cast<CreateInstanceExFunc>(library.resolve(kCreateInstanceExName));
    return create ? create(&IID_IOstrel) : nullptr;
}

} // namespace core
