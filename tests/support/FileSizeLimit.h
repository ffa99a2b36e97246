#pragma once

#include <sys/resource.h>

// For as long as it lives, a file this process writes cannot grow beyond maxBytes: a write past
// that fails as on a full disk (the signal the system would send is ignored). The old limit comes
// back at its end.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Whether the limit was set.
    bool isValid() const { return m_valid; }

private:
    rlimit m_saved{};
    bool m_valid = false;
};
