#pragma once

#include <thread>

namespace brevlon {

// Loads the machine's font configuration (fontconfig's files and font caches) on a thread of its
// own. Made at the start of the program, the loading overlaps the application's connection to the
// display, which needs no fonts; the frame's first text measurement then finds the configuration
// loaded instead of loading it while the window waits to show. Wait() before the first text is
// measured, so that the configuration is never loaded twice.
class CFontWarmUp
{
public:
    CFontWarmUp();
    ~CFontWarmUp();
    CFontWarmUp(const CFontWarmUp &) = delete;
    CFontWarmUp &operator=(const CFontWarmUp &) = delete;

    void Wait();

private:
    std::thread m_loader;
};

} // namespace brevlon
