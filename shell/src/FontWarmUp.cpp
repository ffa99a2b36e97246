#include "shell/src/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace brevlon {

// FcInit loads the configuration once per process; Qt's font database takes the loaded one.
CFontWarmUp::CFontWarmUp() : m_loader([] { FcInit(); })
{ }

CFontWarmUp::~CFontWarmUp()
{
    Wait();
}

void CFontWarmUp::Wait()
{
    if (m_loader.joinable())
        m_loader.join();
}

} // namespace brevlon
