/*
 * Keeps raw folder listings in temporary files and finds them again by remote path. A capture runs
 * from beginCapture through appendLine to endCapture, and one capture at a time is open. Its file
 * stays outside records_ until endCapture accepts it, so lookup cannot find a listing still being
 * written.
 */
#include "core/listing/DirCache.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

DirCache::DirCache(QString tempFolder) : tempFolder_(std::move(tempFolder)) {}

DirCache::~DirCache()
{
    // An open capture's file is not in records_ yet, so clear() alone would leave it on disk.
    if (capture_)
        endCapture(false);
    clear();
}

QString DirCache::tempFolder() const
{
    return tempFolder_.isEmpty() ? QDir::tempPath() : tempFolder_;
}

QString DirCache::lookup(const QString& remotePath) const
{
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->remotePath == remotePath)
            return QFile::exists(it->cacheFile) ? it->cacheFile : QString();
    return {};
}

bool DirCache::readLines(const QString& cacheFile, QList<QByteArray>& lines)
{
    lines.clear();
    // O_NOFOLLOW makes the open fail if the last part of the path is a symbolic link.
    const int fd = ::open(QFile::encodeName(cacheFile).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    QFile file;
    // Once open succeeds the QFile closes the descriptor; until then it must be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    qsizetype start = 0;
    // "a\r\nb" and "a\r\nb\r\n" both give two lines, as a final CR LF adds no empty one. An empty
    // file gives none, and still true.
    while (start < data.size()) {
        qsizetype end = data.indexOf("\r\n", start);
        if (end < 0)
            end = data.size();
        lines.append(data.mid(start, end - start));
        start = end + 2;
    }
    return true;
}

bool DirCache::beginCapture(const QString& remotePath)
{
    if (capture_)
        endCapture(false);
    // mkstemp creates the file exclusively with mode 0600; the descriptor is kept, the name is
    // never reopened while writing.
    QByteArray pattern = QFile::encodeName(QDir(tempFolder()).filePath(QStringLiteral("fxpXXXXXX")));
    // mkostemp writes the chosen name into pattern, which is why the path is read from it
    // afterwards.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(pattern.constData());
        return false;
    }
    capture_ = std::move(file);
    capturePath_ = remotePath;
    captureFile_ = QFile::decodeName(pattern);
    captureFailed_ = false;
    return true;
}

bool DirCache::appendLine(QByteArrayView line)
{
    if (!capture_)
        return false;
    if (capture_->write(line.data(), line.size()) != line.size() || capture_->write("\r\n", 2) != 2) {
        // The failure is remembered, so endCapture rejects the file even if later lines are
        // written well.
        captureFailed_ = true;
        return false;
    }
    return true;
}

bool DirCache::endCapture(bool complete)
{
    if (!capture_)
        return false;
    // Flushing comes before the verdict, because buffered bytes may fail to reach the disk only
    // now.
    const bool written = capture_->flush() && !captureFailed_;
    capture_->close();
    capture_.reset();
    if (!complete || !written) {
        QFile::remove(captureFile_);
        return false;
    }
    // A fresh listing replaces what was cached for the folder.
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->remotePath == capturePath_) {
            QFile::remove(it->cacheFile);
            it = records_.erase(it);
        } else {
            ++it;
        }
    }
    records_.push_back({capturePath_, captureFile_});
    return true;
}

void DirCache::clear()
{
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        QFile::remove(it->cacheFile);
    records_.clear();
}
