/*
 * Recycles blocks last in, first out: Take allocates only when none is kept, and Give frees a
 * block once 512 are waiting.
 */
#include "db_adapter/src/BlockPool.h"

#include <QMutexLocker>

namespace halvik {

CBlockPool &CBlockPool::Instance()
{
    static CBlockPool pool;
    return pool;
}

CBlockPool::~CBlockPool()
{
    for (char *block : m_kept)
        delete[] block;
}

char *CBlockPool::Take()
{
    {
        QMutexLocker locker(&m_lock);
        if (!m_kept.empty()) {
            char *block = m_kept.back();
            m_kept.pop_back();
            return block;
        }
    }
    // Allocating, like the delete in Give, happens after the lock is released, so other threads
    // need not wait for it.
    return new char[kBlockSize];
}

void CBlockPool::Give(char *block)
{
    if (!block)
        return;
    {
        QMutexLocker locker(&m_lock);
        if (m_kept.size() < kMaxKept) {
            m_kept.push_back(block);
            return;
        }
    }
    delete[] block;
}

} // namespace halvik
