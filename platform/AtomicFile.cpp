/*
 * Reads and replaces whole files. The order in writeFileAtomically carries its promise: write,
 * sync, close, and only then rename over the target.
 */
#include "platform/AtomicFile.h"

#include "platform/IniWriteError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// write() may take only part of the data or be interrupted by a signal, so the loop goes on from
// where it stopped.
bool writeAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}

void writeFileAtomically(const QString& path, const QByteArray& data)
{
    QFileInfo info(path);
    QString target = info.absoluteFilePath();
    // Renaming onto the link itself would replace the link with a plain file, so the target is
    // resolved first.
    if (info.isSymLink()) {
        const QString linked = info.symLinkTarget();
        if (!linked.isEmpty())
            target = linked;
    }
    const QByteArray targetBytes = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    // The temporary file sits in the target's folder because rename cannot cross file systems.
    // mkostemp fills in the X's in place, so tempName then holds the real name.
    QByteArray tempName = targetBytes + ".tmp-XXXXXX";

    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0)
        throw IniWriteError(path);
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // The tests short-circuit: rename runs only once the data is on disk and the descriptor
    // closed.
    if (!written || !closed || ::rename(tempName.constData(), targetBytes.constData()) != 0) {
        ::unlink(tempName.constData());
        throw IniWriteError(path);
    }
    // Makes the rename itself last through a power loss. The new file is already in place, so the
    // outcome is not checked.
    syncFolder(folder);
}

bool readWholeFile(const QString& path, QByteArray& data)
{
    data.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data = file.readAll();
    // A read that breaks off midway returns false and may leave part of the content in data.
    return file.error() == QFileDevice::NoError;
}

}
