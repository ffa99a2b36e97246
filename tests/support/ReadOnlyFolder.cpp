/*
 * Takes the write permission off a folder and, for root, also the capabilities that would bypass
 * it; the destructor undoes both.
 */
#include "tests/support/ReadOnlyFolder.h"

#include <QFile>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool SetDacOverride(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const quint32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // Changes the effective set alone. Both bits stay in the permitted set, from which they can be
    // raised again later.
    data[0].effective = on ? (data[0].effective | (bits & data[0].permitted)) : (data[0].effective & ~bits);
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &folder) : m_folder(folder)
{
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    if (geteuid() == 0)
        m_droppedOverride = SetDacOverride(false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Capabilities belong to a thread, so the object must be destroyed on the thread that created
    // it.
    if (m_droppedOverride)
        SetDacOverride(true);
    ::chmod(QFile::encodeName(m_folder).constData(), 0755);
}
