/*
 * Lowers the soft file size limit of the process and puts the saved one back on destruction.
 */
#include "tests/support/FileSizeLimit.h"

#include <QtGlobal>

#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t maxBytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        return;
    rlimit limit = m_saved;
    // The hard limit stays as it was, so the destructor can raise the soft one again without
    // privileges.
    limit.rlim_cur = maxBytes;
    m_valid = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_valid && setrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        qFatal("the file size limit could not be lifted");
}
