#include "mainwindow/LocalTargetPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace LocalTargetPath {

bool isSafe(const QString& path)
{
    if (!path.startsWith(u'/') || path.contains(QChar(u'\0')))
        return false;
    // Whole components are compared: /a/../b is refused, while /a/..b passes.
    for (const QStringView part : QStringView(path).split(u'/')) {
        if (part == u"." || part == u"..")
            return false;
    }
    return true;
}

QString makePartialFile(const QString& target)
{
    const QFileInfo info(target);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX.part"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

bool commitPartialFile(const QString& partial, const QString& target, bool privateFile)
{
    const QFileInfo old(target);
    // The partial file is made rw------- and stays so for a private file.
    if (old.exists())
        QFile::setPermissions(partial, old.permissions());
    else if (!privateFile)
        QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther);
    // rename(2) replaces the old file in one step: the target is either the old or the new file.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

}
