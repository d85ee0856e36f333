/*
 * Finds the folder for the program's files and builds paths in it. The choice is made afresh on
 * each call.
 */
#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

QString configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative path here.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

}

QString dataFolder()
{
    // applicationDirPath() needs the application object. A call made before it exists skips the
    // portable folder and gets the one under the configuration home.
    if (QCoreApplication::instance()) {
        const QString exeFolder = QCoreApplication::applicationDirPath();
        if (QFileInfo(exeFolder + QStringLiteral("/Tarnwick.ini")).isFile())
            return exeFolder;
    }
    const QString folder = configHome() + QStringLiteral("/Tarnwick");
    // Only a folder missing until now gets the owner-only mode; an existing one keeps its
    // permissions.
    if (!QFileInfo(folder).isDir()) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder;
}

QString dataFile(const QString& name)
{
    return dataFolder() + u'/' + name;
}

}
