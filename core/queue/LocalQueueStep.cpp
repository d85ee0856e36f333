/*
 * Runs one queue entry over an existing connection and remembers which entry a lost connection cut
 * short. runQueueEntry ties the parts together: it asks InterruptedEntry whether this entry may
 * resume, maps the entry to local and remote paths by its direction, lets run do the transfer, and
 * then notes the result. The asking must come before the transfer and the noting after it, because
 * both change the same remembered entry.
 */
#include "core/queue/LocalQueueStep.h"

#include "engine/TFtpClient.h"

#include <QFileInfo>

namespace LocalQueueStep {

LocalTransfer::Outcome run(const Entry& entry, const Connection& connection, const Options& options, const Hooks& hooks)
{
    // The connection must carry a client; the pointer is dereferenced without a check.
    TFtpClient& ftp = *connection.ftp;
    LocalTransfer::Hooks transferHooks;
    transferHooks.console = hooks.console;
    // The lambdas hold references to hooks and entry, so transferHooks must not outlive this call.
    // Without a hook to ask, an existing file is skipped.
    transferHooks.questions.askAction = [&](const QString& localFile) {
        return hooks.askExists ? hooks.askExists(localFile, QFileInfo(localFile).size(), entry.size) : faSkip;
    };
    transferHooks.questions.askNewName = [&](const QString& localFile) {
        return hooks.askNewName ? hooks.askNewName(localFile) : std::optional<QString>();
    };

    ftp.SendCommand("TYPE I");
    // Checked before the progress state is switched on, so a connection lost here reports Lost
    // without any transferRunning call.
    if (!ftp.Connected()) {
        LocalTransfer::Outcome lost;
        lost.result = LocalTransfer::Result::Lost;
        return lost;
    }
    if (hooks.transferRunning)
        hooks.transferRunning(true, entry.upload);
    // The destructor switches the progress state off on every way out below, including an
    // exception from the transfer.
    struct StopProgress {
        const Hooks& hooks;
        ~StopProgress()
        {
            if (hooks.transferRunning)
                hooks.transferRunning(false, false);
        }
    } stopProgress{hooks};

    if (entry.upload)
        return LocalTransfer::UploadFromLocal(ftp, entry.localPath, entry.remotePath, connection.siteAddress,
                                              connection.dataConnectionMode, options.altList, transferHooks);
    LocalTransfer::DownloadRequest request;
    request.remoteFile = entry.remotePath;
    request.localFile = entry.localPath;
    request.dataHost = connection.siteAddress;
    request.mode = connection.dataConnectionMode;
    request.altList = options.altList;
    request.resumeAfterReconnect = options.resumeInterrupted;
    request.onLocalDuplicate = options.onLocalDuplicate;
    return LocalTransfer::DownloadToLocal(ftp, request, transferHooks);
}

runner::FileOutcome fileOutcome(LocalTransfer::Result result)
{
    switch (result) {
    case LocalTransfer::Result::Done: return runner::FileOutcome::Transferred;
    case LocalTransfer::Result::Skipped: return runner::FileOutcome::Skipped;
    case LocalTransfer::Result::Failed: return runner::FileOutcome::Failed;
    // A lost connection and an abort both stop the run; they do not count as a failure of this
    // file.
    case LocalTransfer::Result::Lost:
    case LocalTransfer::Result::Aborted: break;
    }
    return runner::FileOutcome::Stopped;
}

void InterruptedEntry::note(const QueueEntry& entry, LocalTransfer::Result result)
{
    // Only a result for the remembered entry itself clears it; another entry's result leaves it in
    // place unless that one is lost too and replaces it.
    if (result == LocalTransfer::Result::Lost)
        entry_ = entry;
    else if (entry_ && *entry_ == entry)
        entry_.reset();
}

bool InterruptedEntry::takeResume(const QueueEntry& entry, bool reconnected)
{
    // A match is forgotten at once, so a second call for the same entry returns false until a new
    // loss is noted.
    const bool resume = reconnected && entry_ && *entry_ == entry;
    if (resume)
        entry_.reset();
    return resume;
}

LocalTransfer::Outcome runQueueEntry(const QueueEntry& entry, const Connection& connection, Options options,
                                     const Hooks& hooks, InterruptedEntry& interrupted, bool reconnected)
{
    // The direction is tested first, so an upload never uses up the remembered entry. options is a
    // copy, and whatever the caller set in this field is overwritten.
    options.resumeInterrupted = isDownload(entry.direction) && interrupted.takeResume(entry, reconnected);
    const LocalTransfer::Outcome outcome = run({isUpload(entry.direction) ? entry.source : entry.target,
                                                isUpload(entry.direction) ? entry.targetWire() : entry.sourceWire(),
                                                entry.size, isUpload(entry.direction)},
                                               connection, options, hooks);
    interrupted.note(entry, outcome.result);
    return outcome;
}


}
