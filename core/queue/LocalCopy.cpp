#include "core/queue/LocalCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace LocalCopy {

namespace {

// Copies one regular file block by block, keeping its permissions and modification time.
QString copyFile(const QFileInfo& from, const QString& to)
{
    QFile in(from.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return out.errorString();
    QByteArray block;
    while (!in.atEnd()) {
        block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return in.errorString();
        if (out.write(block) != block.size())
            return out.errorString();
    }
    if (in.error() != QFileDevice::NoError)
        return in.errorString();
    if (!out.flush())
        return out.errorString();
    out.setPermissions(from.permissions());
    out.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
    out.close();
    if (out.error() != QFileDevice::NoError)
        return out.errorString();
    return {};
}

// Copies a file, a link (as a link) or a folder with everything in it to `to`, which must not
// exist. Returns the first error; what was made so far is left for the caller to remove.
QString copyTree(const QFileInfo& from, const QString& to)
{
    if (from.isSymLink())
        return QFile::link(from.symLinkTarget(), to) ? QString() : QStringLiteral("the link cannot be made");
    if (from.isDir()) {
        if (!QDir().mkdir(to))
            return QStringLiteral("the folder cannot be made");
        const QFileInfoList entries = QDir(from.absoluteFilePath())
                                          .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            const QString error = copyTree(entry, to + u'/' + entry.fileName());
            if (!error.isEmpty())
                return entry.fileName() + QStringLiteral(": ") + error;
        }
        QFile::setPermissions(to, from.permissions());
        return {};
    }
    if (!from.isFile())
        return QStringLiteral("not a regular file");  // a pipe or device would block or never end
    return copyFile(from, to);
}

bool removeTree(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// An item is complete in the staging folder: it takes its final name, unless that appeared.
QString placeStaged(const QString& staged, const QString& target)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return QStringLiteral("it already exists in the target folder");
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

QString copyOne(const QFileInfo& from, const QString& targetFolder, bool move)
{
    const QString target = targetFolder + u'/' + from.fileName();
    if (!from.exists() && !from.isSymLink())
        return QStringLiteral("it no longer exists");
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return QStringLiteral("it already exists in the target folder");
    const QString source = QDir::cleanPath(from.absoluteFilePath());
    const QString folder = QDir::cleanPath(targetFolder);
    if (from.isDir() && !from.isSymLink() && (folder == source || folder.startsWith(source + u'/')))
        return QStringLiteral("a folder cannot go into itself");
    // A move within one file system is a rename; only across file systems is it copied.
    if (move && std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return {};
    if (move && errno != EXDEV)
        return QString::fromLocal8Bit(std::strerror(errno));
    QTemporaryDir stage(targetFolder + QStringLiteral("/.tarnwick-copy-XXXXXX"));
    if (!stage.isValid())
        return QStringLiteral("the target folder cannot be written to");
    const QString staged = stage.filePath(from.fileName());
    QString error = copyTree(from, staged);
    if (error.isEmpty())
        error = placeStaged(staged, target);
    if (!error.isEmpty())
        return error;  // the staging folder goes with everything in it
    if (move && !removeTree(source))
        return QStringLiteral("copied, but the original cannot be removed");
    return {};
}

}  // namespace

QList<Failure> copyInto(const QStringList& sources, const QString& targetFolder, bool move)
{
    QList<Failure> failures;
    for (const QString& path : sources) {
        const QFileInfo from(path);
        const QString error = copyOne(from, targetFolder, move);
        if (!error.isEmpty())
            failures.append({from.fileName(), error});
    }
    return failures;
}

}
