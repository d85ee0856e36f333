/*
 * Moves files between a site and the local disk: a picked file is uploaded, a remote file is
 * fetched for viewing, and the queue's local entries are carried out. The two direct commands hold
 * a BusySide, so the side's flag falls again on every way out. Queue entries go through
 * transferLocalFile, which gives LocalQueueStep the hooks for questions and progress, then
 * refreshes the listing, counts the result and translates it for the queue runner.
 */
#include "mainwindow/TForm1.h"

#include "core/TextUtils.h"
#include "core/connect/SideConnector.h"
#include "core/listing/ListingItem.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunner.h"
#include "core/queue/SiteStats.h"
#include "core/settings/Settings.h"
#include "dialogs/TFrmExists.h"
#include "engine/TFtpClient.h"
#include "mainwindow/DisabledKeepingFocus.h"
#include "mainwindow/RemoteFileViewer.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/StatusPanels.h"
#include "platform/IniWriteError.h"
#include "platform/gui/Ui.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <optional>

// The direct transfers of the list pop-up: a local upload into the active site's folder and
// viewing a remote file. Neither touches the queue.

namespace {

// Marks a side busy for the span of a direct transfer, whatever way it ends.
class BusySide {
public:
    // The list may be null, and then only the flag is set. The object keeps a reference to the
    // side's state, which must outlive it.
    BusySide(SideState& side, QWidget* list) : side_(side)
    {
        side_.SideBusy = true;
        if (list)
            listDisabled_.emplace(list);
    }
    ~BusySide()
    {
        // The list is given back first, so whatever that sets off still finds the side marked
        // busy.
        listDisabled_.reset();
        side_.SideBusy = false;
    }

private:
    SideState& side_;
    // Optional, because there is nothing to disable when no list was passed.
    std::optional<DisabledKeepingFocus> listDisabled_;
};

}

// The hook captures the form, so the returned object must not be used after the form is gone.
LocalTransfer::Hooks TForm1::localTransferHooks()
{
    LocalTransfer::Hooks hooks;
    hooks.console = [this](const QString& text, TColor colour) { AddStatus(text, colour); };
    return hooks;
}

void TForm1::UploadFile1Click()
{
    QFileDialog dialog(this, QStringLiteral("Local Upload"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("(All Files) (*)"));
    // An accepted dialog without a selected file is treated like a cancelled one, which also keeps
    // first() below from running on an empty list.
    if (platform::ui()->execDialog(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    const Side s = ActiveSide();
    TFtpClient& ftp = FtpClient(s);
    // Tested after the dialog has closed, since the side may have become busy or lost its
    // connection while it was open.
    if (side(s).SideBusy || !ftp.Connected())
        return;
    {
        // The inner block ends before the refresh below, so the side is no longer held busy when
        // the folder is listed again.
        const BusySide busy(side(s), nullptr);
        startLocalProgress(s, true);
        // Declared after busy and therefore destroyed before it: the progress display ends while
        // the side is still marked busy, even when the upload throws.
        struct EndProgress {
            TForm1& form;
            Side s;
            ~EndProgress() { form.endLocalProgress(s); }
        } endProgress{*this, s};
        // Binary type keeps the file's bytes unchanged; text mode could convert line ends.
        ftp.TransferType(ttBinary);
        // Only the bare file name is given as the remote name, so the file lands in the site's
        // current folder.
        LocalTransfer::UploadFromLocal(ftp, file, QFileInfo(file).fileName().toUtf8(), side(s).SiteAddress,
                                       side(s).DataConnectionMode, settings().altList, localTransferHooks());
    }
    // The upload may have cost the connection, and then there is nothing to list.
    if (ftp.Connected())
        RefreshDirectory(&ftp, false);
}

void TForm1::View()
{
    const Side s = ActiveSide();
    RemoteListView* list = pane(s).list;
    const int row = list->currentIndex().row();
    // The row is -1 when the list has no current item; both ends are checked before the row is
    // used as an index.
    if (row < 0 || row >= list->rows()->rowCount())
        return;
    const ListingItem& item = list->rows()->item(row);
    TFtpClient& ftp = FtpClient(s);
    // Only plain files can be viewed, and only over a connection that is idle.
    if (item.kind != ListingKind::File || side(s).SideBusy || !ftp.Connected())
        return;
    const Settings& options = settings();
    const RemoteFileViewer::Request request{item.rawName, item.name, side(s).SiteAddress, side(s).DataConnectionMode};
    const RemoteFileViewer::ViewSettings viewSettings{options.downloadDirectory, options.useTemp, options.altList,
                                                      options.view, options.fileViewer};
    // The list is disabled as well here, so the user cannot work in it while the file is being
    // fetched.
    const BusySide busy(side(s), list);
    RemoteFileViewer::view(ftp, request, viewSettings, localTransferHooks(),
                           [this](const QString& file, const QString& program) { CannotOpenFile(file, program); });
}

runner::FileOutcome TForm1::QueuedDownload(const QueueEntry& entry)
{
    return transferLocalFile(entry);
}

runner::FileOutcome TForm1::QueuedUpload(const QueueEntry& entry)
{
    return transferLocalFile(entry);
}

// Carries out one queue entry between a site and the local disk. Uploads and downloads share it,
// since the entry's direction tells both the side and the way.
runner::FileOutcome TForm1::transferLocalFile(const QueueEntry& entry)
{
    const Side s = sourceSide(entry.direction);
    SideState& state = side(s);
    LocalQueueStep::Hooks hooks;
    hooks.console = [this](const QString& text, TColor colour) { AddStatus(text, colour); };
    hooks.askExists = [this](const QString& file, qint64 size, const QString& remoteSize) {
        bool timedOut = false;
        const FileExistsAction action = TFrmExists::ask(this, file, size, remoteSize, settings().wait, &timedOut);
        // Nobody chose this: say so, for whoever comes back to an unattended queue.
        if (timedOut)
            AddStatus(QStringLiteral("Overwritten after time-out: ") + file, clMaroon);
        return action;
    };
    // A cancelled box gives no value, which the step can tell apart from any name entered. The box
    // starts with the present file name.
    hooks.askNewName = [this](const QString& file) -> std::optional<QString> {
        QString name = file;
        if (!platform::ui()->inputBox(this, QStringLiteral("File Exists, Saving As"),
                                      QStringLiteral("Enter New Filename"), name))
            return std::nullopt;
        return name;
    };
    // Entry and state are captured by reference; that holds because the hooks are local and serve
    // only the call below.
    hooks.transferRunning = [this, s, &state, &entry](bool running, bool uploading) {
        if (running) {
            state.SideBusy = true;
            startLocalProgress(s, uploading, sizeTextToBytes(entry.size));
        } else {
            endLocalProgress(s);
        }
    };
    // The flag is read and cleared before the step runs, so it counts for this one entry; the next
    // entry does not pass for a resumed one.
    const bool reconnected = connector().ResumeAfterReconnect;
    connector().ResumeAfterReconnect = false;
    // The interrupted entry is kept in the form and not in this method, so what the step records
    // there outlasts the call.
    const LocalTransfer::Outcome outcome = LocalQueueStep::runQueueEntry(
        entry, {&FtpClient(s), state.SiteAddress, state.DataConnectionMode},
        {settings().altList, settings().onLocalDuplicate, false}, hooks, interruptedLocalEntry_, reconnected);
    // A local list that shows the folder the file went into follows it by itself, once the
    // files of a folder download pause, not once per file.
    const bool notDone = outcome.result == LocalTransfer::Result::Failed
                         || outcome.result == LocalTransfer::Result::Aborted;
    // Only uploads change the server's folder, so a failed or aborted download needs no new
    // listing. Without a connection none is possible.
    if (isUpload(entry.direction) && notDone && FtpClient(s).Connected()) {
        // A cut upload may have left a part on the server: show what is there now.
        RefreshDirectory(&FtpClient(s), false);
    }
    if (outcome.result == LocalTransfer::Result::Done) {
        // Only a finished file enters the totals, with its time, size and bare name.
        AddStatus(queueRunner().totals().addFile(outcome.elapsedMs, outcome.bytes, ExtractPathName(entry.target)),
                  clMaroon);
        // Only a failed write of the statistics is swallowed; other exceptions still leave the
        // method.
        try {
            UpdateStats(state.siteName, isUpload(entry.direction) ? SiteStats::FileSent : SiteStats::FileReceived,
                        outcome.bytes);
        } catch (const platform::IniWriteError&) {
            // The statistics are a convenience; a transfer never fails on them.
        }
    }
    return LocalQueueStep::fileOutcome(outcome.result);
}
