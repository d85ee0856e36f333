/*
 * Chooses the local folder for a file and owns the one temporary folder of the process, held in a
 * function-local static.
 */
#include "core/listing/ViewFolder.h"

#include <QTemporaryDir>
#include <memory>

namespace ViewFolder {

namespace {

std::unique_ptr<QTemporaryDir>& tempDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

}

QString DownloadFolder(const QString& downloadDirectory, bool useTemp, bool forViewing)
{
    if (!downloadDirectory.isEmpty() && !(useTemp && forViewing))
        return downloadDirectory.endsWith(u'/') ? downloadDirectory : downloadDirectory + u'/';
    return privateTempFolder();
}

QString privateTempFolder()
{
    std::unique_ptr<QTemporaryDir>& dir = tempDir();
    // A failed attempt is tried again on the next call, and a call after removal makes a new
    // folder.
    if (!dir || !dir->isValid())
        dir = std::make_unique<QTemporaryDir>();  // QTemporaryDir makes it 0700
    return dir->isValid() ? dir->path() + u'/' : QString();
}

void removePrivateTempFolder()
{
    tempDir().reset();
}

}
