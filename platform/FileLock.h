#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// An exclusive lock between processes and threads, held as flock() on a lock file. The kernel
// drops it when its holder dies, so a killed program never leaves a lock that blocks others.
// The file is removed when the lock is released.
class FileLock {
public:
    explicit FileLock(const QString& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits at most waitMs for the lock; false when another holder kept it that long or the
    // lock file cannot be made.
    bool tryLock(int waitMs);
    void unlock();

private:
    QByteArray path_;
    int fd_ = -1;
};

}
