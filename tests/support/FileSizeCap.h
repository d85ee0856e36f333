#pragma once

#include <sys/resource.h>

namespace testsupport {

// While it lives, no file can grow beyond maxBytes, so writes fail as on a full disk (also for
// root, whom permissions do not stop).
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t maxBytes);
    ~FileSizeCap();
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit old_{};
};

}
