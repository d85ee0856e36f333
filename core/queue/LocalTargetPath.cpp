/*
 * Checks a download's target path, picks a temporary name in the target's folder and later renames
 * that file over the target. Keeping both in one folder is what lets a plain rename do the
 * replacement.
 */
#include "core/queue/LocalTargetPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace LocalTargetPath {

bool isSafe(const QString& path)
{
    if (!path.startsWith(u'/') || path.contains(QChar(u'\0')))
        return false;
    // Components are compared whole, so "/a/x..y" passes while "/a/../y" does not.
    for (const QStringView part : QStringView(path).split(u'/')) {
        if (part == u"." || part == u"..")
            return false;
    }
    return true;
}

QString partialFileName(const QString& target)
{
    const QFileInfo info(target);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = stem + QString::number(QRandomGenerator::system()->generate64(), 36)
                             + QStringLiteral(".part");
        // exists() follows links and is false for a dangling one, hence the separate link test.
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
    return {};
}

bool commitPartialFile(const QString& partial, const QString& target, bool privateFile)
{
    // Permissions are set before the rename, so the target never shows up under its final name
    // with the wrong ones.
    const QFileInfo old(target);
    if (old.exists())
        QFile::setPermissions(partial, old.permissions());
    else if (privateFile)
        QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // rename(2) replaces the old file in one step: the target is either the old or the new file.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

}
