#include "core/queue/QueueRunner.h"

#include "core/queue/FolderExpansion.h"
#include "core/queue/FxpFileTransfer.h"
#include "core/queue/FxpPeer.h"
#include "core/queue/FxpRules.h"
#include "core/listing/ListingItem.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunnerHost.h"
#include "core/queue/SiteStats.h"
#include "core/TextUtils.h"
#include "core/queue/TransferTexts.h"

#include <exception>

using runner::FileOutcome;
using runner::Work;

namespace {

int sideSlot(bool left) { return left ? 0 : 1; }

class Flag {
public:
    explicit Flag(bool& flag) : flag_(flag) { flag_ = true; }
    ~Flag() { flag_ = false; }

private:
    bool& flag_;
};

}

QueueRunner::QueueRunner(QueueModel& queue, QueueRunnerHost& host) : queue_(queue), host_(host) {}

void QueueRunner::Transfer1Click()
{
    // A start asked for while a run goes (a drop, a menu) does nothing: a stopped run ends.
    if (running_)
        return;
    if (host_.sideBusy(true) || host_.sideBusy(false) || queue_.isEmpty())
        return;
    {
        const Flag running(running_);
        for (bool left : {true, false}) {
            host_.setQueueRunning(left, true);
            startFolder_[sideSlot(left)] = host_.currentDir(left);
        }
        host_.setStopRequested(false);
        host_.setTransferButtons(false);
        cleanUp_.folder.clear();
        totals_.reset();
        bool ended = false;
        // A stop ends the run as stopped even when its last file went on to the end.
        while (!queue_.isEmpty() || host_.stopRequested()) {
            if (host_.stopRequested()) {
                stopRun();
                ended = true;
                break;
            }
            if (!workHead()) {
                ended = true;
                break;
            }
        }
        queue_.setActiveEntry(0);
        if (!ended)
            endOfRun();
        host_.writeStats();
    }
}

// Works the head entry; false when the run ends here.
bool QueueRunner::workHead()
{
    const QueueEntry head = queue_.at(0);
    const QueueModel::EntryId id = queue_.idAt(0);
    queue_.setActiveEntry(id);
    const Work work = runner::workFor(head);
    if (work == Work::Unknown) {
        host_.setQueueRunning(true, false);
        host_.setQueueRunning(false, false);
        host_.setApplicationTitle(QStringLiteral("Tarnwick"));
        return false;
    }
    const runner::SidesUsed sides = runner::sidesUsed(head.direction);
    if (sides.left && sides.right) {
        if (!host_.connected(true) || !host_.connected(false)) {
            host_.setStopButton(true, false);
            host_.setStopButton(false, false);
            host_.setTransferButtons(true);
            host_.errorSound();
            host_.console(QStringLiteral("Error: Not Connected!"), clRed);
            return false;
        }
    }
    for (bool left : {true, false}) {
        if (left ? sides.left : sides.right) {
            host_.setStopButton(left, true);
            host_.setSideBusy(left, true);
        }
    }

    try {
        switch (work) {
        case Work::FxpFile: {
            const FileOutcome outcome = fxpFile(head);
            // Lets the window take what is pending (a Stop click, a repaint) without a fixed sleep.
            host_.pump(0);
            if (runner::removesEntry(outcome))
                queue_.removeEntry(id);
            if (runner::stopsQueue(outcome))
                host_.setStopRequested(true);
            return true;
        }
        case Work::DownloadFile:
        case Work::UploadFile: {
            const FileOutcome outcome = host_.transferLocalFile(head);
            if (runner::removesEntry(outcome))
                queue_.removeEntry(id);
            if (runner::stopsQueue(outcome))
                host_.setStopRequested(true);
            return true;
        }
        case Work::FxpFolder:
            cleanUpTest(&head);
            ExpandQueueDirectory(head, 0);
            break;
        case Work::DownloadFolder:
            ExpandQueueDirectory(head, 1);
            break;
        case Work::UploadFolder:
            ExpandQueueDirectory(head, 2);
            break;
        case Work::Unknown:
            break;
        }
    } catch (const std::exception& e) {
        // A failure outside the reply loops stops the run cleanly; the entry stays queued.
        host_.console(QStringLiteral("Error: ") + QString::fromUtf8(e.what()), clRed);
        host_.setStopRequested(true);
        return true;
    }
    if (host_.stopRequested()) {
        stopRun();
        return false;
    }
    queue_.removeEntry(id);
    return true;
}

FileOutcome QueueRunner::fxpFile(const QueueEntry& head)
{
    const bool sourceLeft = sourceIsLeft(head.direction);
    FxpPeer& source = host_.peer(sourceLeft);
    FxpPeer& destination = host_.peer(!sourceLeft);

    FxpFileTransfer::Host callbacks;
    callbacks.console = [this](const QString& text, TColor colour) { host_.console(text, colour); };
    callbacks.errorSound = [this] { host_.errorSound(); };
    callbacks.beep = [this] { host_.beep(); };
    callbacks.stopRequested = [this] { return host_.stopRequested(); };
    callbacks.message = [this](const QString& text) { host_.message(text); };
    callbacks.clockMs = [this] { return host_.clockMs(); };
    callbacks.waitStarted = [this](const QString& targetName) {
        fxpSeconds_ = 0;
        host_.setStatusPanel(0, QStringLiteral("Transfering  ") + targetName);
        host_.setTransferTimer(true);
    };
    callbacks.waitEnded = [this] { host_.setTransferTimer(false); };

    FxpFileTransfer::Options options;
    options.skipExisting = host_.skipExistingTargets();
    options.resumeAfterReconnect = host_.resumeAfterReconnect();
    host_.setResumeAfterReconnect(false);

    FxpFileTransfer transfer(source, destination, callbacks);
    const FxpFileTransfer::Result result = transfer.run(head.sourceWire(), head.targetWire(), options);
    if (result.countsForCleanUp)
        ++cleanUp_.fileCount;
    if (result.outcome == FileOutcome::Transferred) {
        // The source's size as it was listed when queued: the destination may hold an older file.
        const qint64 bytes = sizeTextToBytes(head.size);
        host_.console(totals_.addFile(result.elapsedMs, bytes, ExtractPathName(head.source)), clMaroon);
        host_.updateStats(destination.siteName(), SiteStats::FileSent, bytes);
        host_.updateStats(source.siteName(), SiteStats::FileReceived, bytes);
        host_.setApplicationTitle(QStringLiteral("Tarnwick"));
        UpdateQueueTitle(true);
        host_.setStatusPanel(0, QStringLiteral("Processing Next File"));
        host_.setStatusPanel(1, QString());
    }
    return result.outcome;
}

void QueueRunner::ExpandQueueDirectory(const QueueEntry& head, int mode)
{
    if (host_.stopRequested())
        return;
    if (mode == 2)
        expandUpload(head);
    else
        expandRemote(head, mode == 1);
}

void QueueRunner::expandRemote(const QueueEntry& head, bool download)
{
    const bool sourceLeft = sourceIsLeft(head.direction);
    const QByteArray folder = IncludeTrailingSlash(head.sourceWire());
    const QString before = host_.currentDir(sourceLeft);
    if (IncludeTrailingSlash(head.source) != before) {
        const QByteArray reply = host_.changeDirectory(sourceLeft, folder);
        // Without the folder's own listing the rows would be another folder's: never expand those.
        if (fxp::folderChangeFailed(reply) || host_.currentDir(sourceLeft) == before) {
            host_.console(QStringLiteral("Folder Skipped: ") + IncludeTrailingSlash(head.source), clRed);
            return;
        }
    }
    if (host_.stopRequested())
        return;
    const bool destinationLeft = !sourceLeft;
    // The folder's own bytes where the side shows it as entered; its shown text may have lost some.
    const QString listed = host_.currentDir(sourceLeft);
    const QByteArray listedDir = listed == IncludeTrailingSlash(head.source) ? folder : listed.toUtf8();
    const FolderExpansion::RemotePlan plan = FolderExpansion::planRemote(
        head, host_.remoteRows(sourceLeft), download, listedDir,
        download ? QString() : host_.currentDir(destinationLeft),
        [this](const QueueBuilder::RemoteRow& row) { return host_.isSkipped(row); }, queue_);
    for (const QByteArray& name : plan.refusedNames)
        host_.console(QStringLiteral("Queue: unsafe name not queued: ") + decodeServerText(listedDir)
                          + QStringLiteral(" [") + decodeServerText(name) + QStringLiteral("]"),
                      clRed);
    for (const QString& name : plan.skippedNames)
        host_.console(QStringLiteral("File Skipped: ") + IncludeTrailingSlash(head.source) + name
                          + QStringLiteral(" (skip list)"),
                      clMaroon);
    queue_.insertAll(queue_.rowOf(queue_.activeEntry()) + 1, plan.entries);
    if (plan.entries.isEmpty() && host_.skipEmptyFolders()) {
        host_.console(QStringLiteral("Empty Dir: ") + plan.folderName, clPurple);
        cleanUp_.folder.clear();
        return;
    }
    if (download) {
        host_.makeLocalFolder(plan.localFolderToMake);
        return;
    }
    const QByteArray reply = host_.makeDirectory(destinationLeft, plan.folderToMake);
    if (reply.startsWith("553"))
        return;
    // Only a folder this run made may be removed again; one that already stood is the user's.
    if (reply.startsWith("257")) {
        cleanUp_.folder = plan.folderToMake;
        cleanUp_.folderOnLeft = destinationLeft;
    }
    host_.changeDirectory(destinationLeft, plan.folderToMake);
}

void QueueRunner::expandUpload(const QueueEntry& head)
{
    const bool destinationLeft = head.direction == qdUploadLeft;
    const bool fromLeftLocalList = head.direction == qdUploadRight;
    const FolderExpansion::UploadPlan plan = FolderExpansion::planUpload(
        head, host_.localRows(head.source, fromLeftLocalList), host_.currentDir(destinationLeft));
    const QByteArray reply = host_.makeDirectory(destinationLeft, plan.folderToMake);
    if (reply.startsWith("553"))
        return;
    host_.changeDirectory(destinationLeft, plan.folderToMake);
    if (host_.stopRequested())
        return;
    queue_.insertAll(queue_.rowOf(queue_.activeEntry()) + 1, plan.entries);
}

void QueueRunner::cleanUpTest(const QueueEntry* folderEntry)
{
    const bool applies = runner::cleanUpApplies(cleanUp_, host_.cleanUpFolders(),
                                                folderEntry ? folderEntry->targetWire() : QByteArray(), folderEntry != nullptr);
    if (applies) {
        host_.changeDirectoryQuietly(cleanUp_.folderOnLeft, ExtractParentPath(cleanUp_.folder));
        host_.removeDirectory(cleanUp_.folderOnLeft, cleanUp_.folder);
        cleanUp_.folder.clear();
    }
    cleanUp_.fileCount = 0;
}

void QueueRunner::endOfRun()
{
    host_.queueSound();
    host_.setApplicationTitle(QStringLiteral("Tarnwick"));
    host_.setStopButton(true, false);
    host_.setStopButton(false, false);
    if (totals_.worthSummary())
        host_.console(totals_.queueDoneText(), clMaroon);
    cleanUpTest(nullptr);
    if (!host_.idleWhenComplete()) {
        host_.console(QStringLiteral("Transfers Done, Logging off Sites"), clFuchsia);
        for (bool left : {true, false})
            if (host_.connected(left))
                host_.logOff(left);
        return;
    }
    for (bool left : {true, false}) {
        if (!host_.connected(left))
            continue;
        const QString& start = startFolder_[sideSlot(left)];
        if (!start.isEmpty() && host_.currentDir(left) != start)
            host_.changeDirectory(left, start.toUtf8());
        else
            host_.refreshDirectory(left);
    }
    for (bool left : {true, false}) {
        host_.setSideBusy(left, false);
        host_.setQueueRunning(left, false);
    }
}

void QueueRunner::stopRun()
{
    host_.StopAction();
    // The title shows the running file's progress; a stopped run must not leave it standing.
    host_.setApplicationTitle(QStringLiteral("Tarnwick"));
}

void QueueRunner::fxpTimerTick()
{
    if (!host_.connected(true) || !host_.connected(false)) {
        host_.setTransferTimer(false);
        return;
    }
    ++fxpSeconds_;
    UpdateQueueTitle(false);
}

void QueueRunner::UpdateQueueTitle(bool reset)
{
    const QString title = queueTitle(queue_.folderCount(), queue_.fileCount(), fxpSeconds_, reset);
    host_.setApplicationTitle(title);
    host_.setStatusPanel(1, QStringLiteral("Elapsed: ") + FormatDuration(fxpSeconds_));
    host_.setTrayTip(QStringLiteral("Tarnwick - ") + title);
}
