#pragma once

#include "interfaces/IOstrel.h"

namespace core {

// The identifier the module hands to the service library's export.
inline constexpr GUID IID_IOstrel = {0x0226B520, 0x63A7, 0x4EE3, {0x95, 0x3D, 0x18, 0xA6, 0x80, 0xEB, 0x94, 0xD1}};

// A new print-preview service object from the service library of the program folder, which is
// loaded for it (and never unloaded); null when the library cannot be loaded, lacks the export,
// or makes no object.
IOstrel *BindPrintService();

} // namespace core
