#include "shell/src/ModulePreload.h"

#include <QFile>

#include <dlfcn.h>

namespace brevlon {

// The loader keeps a hold of its own on each library, counted by the dynamic loader apart from
// the proxies' loads: giving it up frees a library only when no proxy holds it. The flags are
// those of the proxies' loads (lazy binding, symbols kept to the library).
CModulePreload::CModulePreload(const QStringList &files) : m_handles(static_cast<size_t>(files.size()), nullptr)
{
    m_loader = std::thread([this, files] {
        for (qsizetype i = 0; i < files.size(); ++i)
            m_handles[static_cast<size_t>(i)] = dlopen(QFile::encodeName(files[i]).constData(), RTLD_LAZY | RTLD_LOCAL);
    });
}

CModulePreload::~CModulePreload()
{
    Release();
}

void CModulePreload::Wait()
{
    if (m_loader.joinable())
        m_loader.join();
}

void CModulePreload::Release()
{
    Wait();
    for (void *handle : m_handles) {
        if (handle)
            dlclose(handle);
    }
    m_handles.clear();
}

} // namespace brevlon
