#pragma once

#include <sys/resource.h>

// A full disk for this process while the object lives: no file may grow past `bytes`, and a
// write that would fails (EFBIG) instead of ending the process. Works for root too, unlike a
// read-only directory.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _previous{};
    void (*_previousHandler)(int);
};
