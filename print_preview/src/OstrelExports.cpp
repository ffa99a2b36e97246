/*
 * Gives each caller a new service, or null without memory.
 */
#include "print_preview/src/OstrelImp.h"

extern "C" SUITE_EXPORT IOstrel *CreateInstanceEx(const GUID *)
{
    return ostrel::COstrelImp::Create();
}
