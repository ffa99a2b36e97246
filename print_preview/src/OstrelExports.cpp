#include "print_preview/src/OstrelImp.h"

#include <new>

extern "C" SUITE_EXPORT IOstrel *CreateInstanceEx(const GUID *)
{
    return new (std::nothrow) ostrel::COstrelImp;
}
