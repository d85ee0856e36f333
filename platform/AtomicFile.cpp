/*
 * Replaces files through a temporary and a rename, and reads whole files into memory. A write
 * first clears out temporaries left by earlier processes, then creates, fills, syncs and closes
 * its own, renames it over the target and syncs the folder last. The order matters: the rename may
 * only publish data that is already on disk.
 */
#include "platform/AtomicFile.h"

#include "platform/IniWriteError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// write() may take fewer bytes than asked, so the loop goes on from where it stopped: of 10 bytes
// with 4 taken, p moves on by 4 and left becomes 6.
bool writeAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            // A signal came before any byte was written; the same range is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Taken while the program loads: a temporary older than this process was left by an earlier
// one that died during its save.
const std::time_t processStart = std::time(nullptr);

constexpr char kTempInfix[] = ".tmp-";
constexpr int kTempRandomChars = 6;  // the XXXXXX of mkostemp

bool isTempNameOf(const QByteArray& name, const QByteArray& base)
{
    // sizeof counts the closing NUL, hence the - 1. For the base "list.dat" the prefix is 8 + 5 =
    // 13 characters and a matching name has 19.
    const qsizetype prefix = base.size() + qsizetype(sizeof kTempInfix) - 1;
    if (name.size() != prefix + kTempRandomChars || !name.startsWith(base + kTempInfix))
        return false;
    for (qsizetype i = prefix; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes the temporaries of target that a killed save left: our own regular files with the
// name pattern of our writes, last touched before this process started.
void removeStaleTemporaries(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    // A file directly under the root has its slash at 0, where left(0) would give an empty folder
    // name.
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
    const QByteArray base = target.mid(slash + 1);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        struct stat st {};
        // The entry itself is examined, not what a link points to, so a symbolic link fails the
        // regular file test below.
        if (!isTempNameOf(name, base) || ::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::getuid() && st.st_mtime < processStart)
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// The rename changes the folder's entries, which need their own fsync to survive a power loss. A
// failure is ignored, as the new file is already in place.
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
    // The temporary has to lie beside the linked file: rename() works only within one file system,
    // and renaming onto path would replace the link.
    if (info.isSymLink()) {
        const QString linked = info.symLinkTarget();
        if (!linked.isEmpty())
            target = linked;
    }
    const QByteArray targetBytes = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    removeStaleTemporaries(targetBytes);
    QByteArray tempName = targetBytes + kTempInfix + QByteArray(kTempRandomChars, 'X');

    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0)
        throw IniWriteError(path);
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    // Closed whether or not the write succeeded, so the descriptor is never leaked.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(tempName.constData(), targetBytes.constData()) != 0) {
        ::unlink(tempName.constData());
        throw IniWriteError(path);
    }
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
    // readAll() returns what it got before an error, so only the error state tells a full read
    // from a broken one. After false, data may hold a part of the file.
    return file.error() == QFileDevice::NoError;
}

}
