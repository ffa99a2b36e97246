#pragma once

// Ostrel: the print-preview service, a library in the program folder that a caller loads by its
// file name. Its one export, CreateInstanceEx, hands out service objects (IOstrel) that show a
// modeless preview of a print client's pages and print them.

#include "interfaces/IOstrel.h"

// The service library's file in the program folder.
inline constexpr const char *kOstrelLibraryName = "libOstrel.so";
