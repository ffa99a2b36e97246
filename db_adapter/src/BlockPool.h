#pragma once

#include <QMutex>
#include <QtGlobal>

#include <vector>

namespace halvik {

// Memory blocks of one size for the values of results. A released block waits in the pool for
// the next result instead of going back to the system, up to a limit, so that reading a large
// result again does not pay for fresh memory page by page.
class CBlockPool
{
public:
    static constexpr qsizetype kBlockSize = 64 * 1024;

    static CBlockPool &Instance();

    // A block of kBlockSize bytes, its content undefined.
    char *Take();
    // Hands a block from Take back.
    void Give(char *block);

private:
    CBlockPool() = default;
    ~CBlockPool();

    static constexpr size_t kMaxKept = 512; // 32 MB

    QMutex m_lock;
    std::vector<char *> m_kept;
};

} // namespace halvik
