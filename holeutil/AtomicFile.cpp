/*
 * Writes the new bytes to a uniquely named sibling, syncs it, renames it over the target and then
 * syncs the folder; the order is what makes the replacement whole. The reason for a failure
 * travels in errno to fail(), so cleanup calls save and restore it. Leftovers of killed saves are
 * swept before each new temporary is made.
 */
#include "holeutil/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lurno {

// Taken while the program loads: a temporary older than this process was left by an earlier
// one that died during its save.
static const QDateTime processStart = QDateTime::currentDateTimeUtc();

// Removes what a save killed before its rename left beside path: our own regular files named
// "<name>.tmp-" and six letters or digits, last written before this process started.
static void removeStaleTemporaries(const QString& path)
{
    // The name is escaped so its dots match literally: for "a.ini", "a.ini.tmp-x1Y2z3" matches and
    // "a.ini.tmp-x1" does not.
    const QFileInfo target(path);
    const QRegularExpression pattern(
        QStringLiteral("^") + QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.tmp-[A-Za-z0-9]{6}$"));
    // Hidden is needed for targets whose name starts with a dot, as their temporaries do too.
    const QFileInfoList entries = target.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        if (pattern.match(entry.fileName()).hasMatch() && !entry.isSymLink() && entry.ownerId() == ::getuid()
            && entry.lastModified().toUTC() < processStart)
            QFile::remove(entry.absoluteFilePath());
    }
}

// error may be null; then only the false result tells of the failure.
static bool fail(QString* error, const QString& what)
{
    if (error)
        *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) {
            // mkpath gives no error code, so one is chosen here for fail() to put into words.
            errno = QFileInfo::exists(folder) ? ENOTDIR : EACCES;
            return fail(error, QStringLiteral("cannot create ") + folder);
        }
        // Only a folder just created gets this mode; an existing one keeps its own.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    removeStaleTemporaries(path);
    // mkostemp fills in the six X in place, so temp then holds the real name for unlink and
    // rename.
    QByteArray temp = QFile::encodeName(path) + ".tmp-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(error, QStringLiteral("cannot write ") + path);
    // The rename carries this mode over, whatever mode the old target had.
    fchmod(fd, 0600);
    const char* p = data.constData();
    qsizetype left = data.size();
    // write may take only part: 4096 of 10000 bytes leaves 5904 for the next round. Empty data
    // skips the loop and gives an empty file.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int saved = errno;
            ::close(fd);
            ::unlink(temp.constData());
            errno = saved;
            return fail(error, QStringLiteral("cannot write ") + path);
        }
        p += n;
        left -= n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp.constData());
        errno = saved;
        return fail(error, QStringLiteral("cannot write ") + path);
    }
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        const int saved = errno;
        ::unlink(temp.constData());
        errno = saved;
        return fail(error, QStringLiteral("cannot replace ") + path);
    }
    // Syncing the folder makes the rename itself last through a crash. Its result does not count,
    // since the target is already replaced.
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}
