/*
 * Downloads one remote file in binary mode into the viewing folder and then starts a program on
 * the local copy. The returned outcome describes the download alone; a program that does not start
 * is reported through cannotOpen.
 */
#include "mainwindow/RemoteFileViewer.h"

#include "core/listing/ViewFolder.h"
#include "engine/TFtpClient.h"
#include "platform/gui/Shell.h"

namespace RemoteFileViewer {

LocalTransfer::Outcome view(TFtpClient& ftp, const Request& request, const ViewSettings& settings,
                            const LocalTransfer::Hooks& hooks, const CannotOpen& cannotOpen)
{
    const QString folder = ViewFolder::DownloadFolder(settings.downloadDirectory, settings.useTemp, true);
    // The early return hands back this untouched outcome, before any call on the connection.
    LocalTransfer::Outcome outcome;
    // A name with a separator would put the copy elsewhere than the viewing folder.
    if (folder.isEmpty() || request.shownName.contains(u'/')) {
        if (hooks.console)
            hooks.console(QStringLiteral("Error: Refused to write outside the local folder: ") + request.shownName,
                          clRed);
        return outcome;
    }
    ftp.TransferType(ttBinary);
    LocalTransfer::DownloadRequest download;
    download.remoteFile = request.remoteName;
    download.localFile = folder + request.shownName;
    download.dataHost = request.siteAddress;
    download.mode = request.dataConnectionMode;
    download.altList = settings.altList;
    download.noAsk = true;
    download.privateFile = folder == ViewFolder::privateTempFolder();
    outcome = LocalTransfer::DownloadToLocal(ftp, download, hooks);
    if (outcome.result != LocalTransfer::Result::Done)
        return outcome;
    // Starts as true so that having no association wanted and no viewer set counts as nothing to
    // open, not as a failure: the file is downloaded and cannotOpen stays silent.
    bool opened = true;
    if (settings.openWithAssociation)
        opened = platform::shell()->openLocalFile(outcome.localFile);
    else if (!settings.fileViewer.isEmpty())
        opened = platform::shell()->startProgram(settings.fileViewer, {outcome.localFile});
    if (!opened && cannotOpen)
        cannotOpen(outcome.localFile, settings.openWithAssociation ? QString() : settings.fileViewer);
    return outcome;
}

}
