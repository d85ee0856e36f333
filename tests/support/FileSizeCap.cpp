#include "tests/support/FileSizeCap.h"

#include <csignal>

namespace testsupport {

FileSizeCap::FileSizeCap(rlim_t maxBytes)
{
    std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the cap fails instead of ending the process
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit capped = old_;
    capped.rlim_cur = maxBytes;
    setrlimit(RLIMIT_FSIZE, &capped);
}

FileSizeCap::~FileSizeCap()
{
    setrlimit(RLIMIT_FSIZE, &old_);
}

}
