#include "platform/FileLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kRetryMs = 10;

// True when fd still is the file at path: a holder that released the lock removed its file,
// and whoever locked that removed file must start again on a new one.
bool isFileAt(int fd, const QByteArray& path)
{
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
           && held.st_ino == named.st_ino;
}

}

FileLock::FileLock(const QString& lockPath) : path_(QFile::encodeName(lockPath)) {}

FileLock::~FileLock()
{
    unlock();
}

bool FileLock::tryLock(int waitMs)
{
    if (fd_ >= 0)
        return true;
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        const int fd = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (isFileAt(fd, path_)) {
                fd_ = fd;
                return true;
            }
            ::close(fd);
            if (deadline.hasExpired())
                return false;
            continue;
        }
        const int error = errno;
        ::close(fd);
        if ((error != EWOULDBLOCK && error != EINTR) || deadline.hasExpired())
            return false;
        QThread::msleep(kRetryMs);
    }
}

void FileLock::unlock()
{
    if (fd_ < 0)
        return;
    // Removed while still held, so nobody can lock the old file and take it for the current one.
    ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
}

}
