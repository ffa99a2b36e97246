#pragma once

#include <QStringList>

#include <thread>
#include <vector>

namespace brevlon {

// Loads module libraries on a thread of its own. Started while the frame is being made, the
// loading (mapping each library and what it links, relocating them) overlaps that work, and the
// host's own load of each library then finds it loaded. Each library stays held until Release(),
// which the host calls once its proxies hold the libraries themselves: a library that no proxy
// kept is then freed as it is without the preload, and one that a proxy keeps is freed when that
// proxy frees it.
class CModulePreload
{
public:
    // files: the libraries' paths, as the host's proxies name them.
    explicit CModulePreload(const QStringList &files);
    ~CModulePreload();
    CModulePreload(const CModulePreload &) = delete;
    CModulePreload &operator=(const CModulePreload &) = delete;

    // Waits until every library has been loaded or has failed to load.
    void Wait();
    // Waits, then gives up the hold on every library.
    void Release();

private:
    // One handle a library, null where it did not load; written by the loader until it ends.
    std::vector<void *> m_handles;
    std::thread m_loader;
};

} // namespace brevlon
