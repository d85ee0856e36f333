/*
 * Lets one process per user hold an exclusive lock on a file, and keeps the descriptor open for
 * the life of the object, because the lock lasts as long as that descriptor. acquire() tells a
 * lock held elsewhere apart from a real failure, which leaves its text in error_.
 */
#include "holeutil/SingleInstance.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lurno {

namespace {
const char MutexName[] = "$$$-Prevent Multiple Instance-$$$";
}

SingleInstance::~SingleInstance()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString SingleInstance::lockFilePath(QString* error)
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty()) {
        folder = QDir::tempPath() + QStringLiteral("/lurno-%1").arg(::getuid());
        // The result of mkdir is ignored because the folder may already exist. The lstat check
        // decides, and it does not follow a symbolic link.
        const QByteArray f = QFile::encodeName(folder);
        ::mkdir(f.constData(), 0700);
        struct stat st;
        // Somebody else's folder in a shared /tmp must not decide whether we start.
        if (::lstat(f.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
            if (error)
                *error = folder + QStringLiteral(" is not a private folder");
            return {};
        }
    }
    return folder + u'/' + QString::fromLatin1(MutexName) + QStringLiteral(".lock");
}

SingleInstance::Result SingleInstance::acquire()
{
    // Opening the file again would conflict with our own lock and report AlreadyRunning.
    if (fd_ >= 0)
        return Result::Acquired;
    const QString path = lockFilePath(&error_);
    if (path.isEmpty())
        return Result::Error;
    // CLOEXEC: a program we start must not inherit the lock and block the next lurno.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return Result::Error;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as close() may overwrite errno.
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK)
            return Result::AlreadyRunning;
        error_ = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e));
        return Result::Error;
    }
    fd_ = fd;
    return Result::Acquired;
}

}
