#pragma once

#include "core_module/web/WebPages.h"

namespace core {

// The web pages library's object, the library loaded from the program folder by the first call
// that finds it there; null while it cannot be loaded or lacks its export (the first such call
// says why in the log), and the module's pages then stay empty.
IWebPages *LoadWebPages();

} // namespace core
