/*
 * Runs the transfer queue from its head until it is empty, stopped or cannot go on. Transfer1Click
 * loops over workHead, which transfers a file or expands a folder into entries placed right behind
 * it, so a folder's contents come before what followed it. A stop is a flag kept by the host,
 * which the steps set or check and the loop acts on. The entry being worked is marked active in
 * the queue, which keeps it from being deleted or moved. The latest folder made on a target site
 * is noted in cleanUp_ and may be removed later.
 */
#include "core/queue/QueueRunner.h"

#include "core/TextUtils.h"
#include "core/listing/ListingItem.h"
#include "core/queue/FolderExpansion.h"
#include "core/queue/FxpFileTransfer.h"
#include "core/queue/FxpPeer.h"
#include "core/queue/FxpRules.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunnerHost.h"
#include "core/queue/SiteStats.h"
#include "core/queue/TransferTexts.h"

#include <QScopedValueRollback>

#include <exception>

using runner::FileOutcome;
using runner::Work;

namespace {

// Sets the flag for a scope and clears it on every way out, exceptions included. It ends at false,
// not at the earlier value, so it must not be nested; Transfer1Click tests running_ first.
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
    if (host_.sideBusy(Side::Left) || host_.sideBusy(Side::Right) || queue_.isEmpty())
        return;
    {
        const Flag running(running_);
        for (Side s : bothSides) {
            host_.setQueueRunning(s, true);
            // endOfRun takes each connected side back to this folder when the sites stay logged
            // on.
            startFolder_[sideIndex(s)] = host_.currentDir(s);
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
        // The head of a stopped run becomes an ordinary entry again that can be moved or deleted.
        queue_.setActiveEntry(0);
        if (!ended)
            endOfRun();
        host_.writeStats();
    }
}

// Works the head entry; false when the run ends here.
bool QueueRunner::workHead()
{
    // A copy, because the queue's rows change while the entry is worked.
    const QueueEntry head = queue_.at(0);
    const QueueModel::EntryId id = queue_.idAt(0);
    queue_.setActiveEntry(id);
    const Work work = runner::workFor(head);
    if (work == Work::Unknown) {
        for (Side s : bothSides)
            host_.setQueueRunning(s, false);
        host_.setApplicationTitle(QStringLiteral("Tarnwick"));
        return false;
    }
    const runner::SidesUsed sides = runner::sidesUsed(head.direction);
    if (sides.left && sides.right) {
        if (!host_.connected(Side::Left) || !host_.connected(Side::Right)) {
            for (Side s : bothSides)
                host_.setStopButton(s, false);
            host_.setTransferButtons(true);
            host_.errorSound();
            host_.console(QStringLiteral("Error: Not Connected!"), clRed);
            return false;
        }
    }
    for (Side s : bothSides) {
        if (sides.uses(s)) {
            host_.setStopButton(s, true);
            host_.setSideBusy(s, true);
        }
    }

    try {
        switch (work) {
        case Work::FxpFile: {
            const FileOutcome outcome = fxpFile(head);
            // Lets the window take what is pending (a Stop click, a repaint) without a fixed sleep.
            host_.pump(0);
            // Removal goes by id, as pump may have let other code change the rows. An outcome that
            // neither removes nor stops leaves the head in place, so the next pass tries it again.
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
            // This must come before the expansion, which may note a new folder in cleanUp_ and so
            // overwrite the one to be judged.
            cleanUpTest(&head);
            ExpandQueueDirectory(head, FolderExpansion::Mode::SiteToSite);
            break;
        case Work::DownloadFolder: ExpandQueueDirectory(head, FolderExpansion::Mode::Download); break;
        case Work::UploadFolder: ExpandQueueDirectory(head, FolderExpansion::Mode::Upload); break;
        case Work::Unknown: break;
        }
    } catch (const std::exception& e) {
        // A failure outside the reply loops stops the run cleanly; the entry stays queued.
        host_.console(QStringLiteral("Error: ") + QString::fromUtf8(e.what()), clRed);
        // Returning true lets the loop in Transfer1Click see this flag and call stopRun.
        host_.setStopRequested(true);
        return true;
    }
    // Stopped during the expansion: the folder entry stays queued for a later run.
    if (host_.stopRequested()) {
        stopRun();
        return false;
    }
    // The folder's contents now stand right behind it. With A and b queued and x and y inside A,
    // the queue goes from A, x, y, b to x, y, b.
    queue_.removeEntry(id);
    return true;
}

FileOutcome QueueRunner::fxpFile(const QueueEntry& head)
{
    const Side from = sourceSide(head.direction);
    FxpPeer& source = host_.peer(from);
    FxpPeer& destination = host_.peer(other(from));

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
    // The request holds for one file: it is copied into options and cleared before the transfer,
    // so the next file does not inherit it.
    host_.setResumeAfterReconnect(false);

    FxpFileTransfer transfer(source, destination, callbacks);
    const FxpFileTransfer::Result result = [&] {
        const QScopedValueRollback moving(movingSiteToSite_, true);
        return transfer.run(head.sourceWire(), head.targetWire(), options);
    }();
    if (result.countsForCleanUp)
        ++cleanUp_.fileCount;
    if (result.outcome == FileOutcome::Transferred) {
        // The source's size as it was listed when queued: the destination may hold an older file.
        const qint64 bytes = sizeTextToBytes(head.size);
        host_.console(totals_.addFile(result.elapsedMs, bytes, ExtractPathName(head.source)), clMaroon);
        host_.updateStats(destination.siteName(), SiteStats::FileSent, bytes);
        host_.updateStats(source.siteName(), SiteStats::FileReceived, bytes);
        host_.setApplicationTitle(QStringLiteral("Tarnwick"));
        // workHead removes the entry only after this method returns, so the counts given to the
        // title still include this file.
        UpdateQueueTitle(true);
        host_.setStatusPanel(0, QStringLiteral("Processing Next File"));
        // UpdateQueueTitle has just written the elapsed time to this panel, so the blanking comes
        // after it.
        host_.setStatusPanel(1, QString());
    }
    return result.outcome;
}

void QueueRunner::ExpandQueueDirectory(const QueueEntry& head, FolderExpansion::Mode mode)
{
    if (host_.stopRequested())
        return;
    if (mode == FolderExpansion::Mode::Upload)
        expandUpload(head);
    else
        expandRemote(head, mode == FolderExpansion::Mode::Download);
}

void QueueRunner::expandRemote(const QueueEntry& head, bool download)
{
    const Side from = sourceSide(head.direction);
    const QByteArray folder = IncludeTrailingSlash(head.sourceWire());
    const QString before = host_.currentDir(from);
    // A side that already shows the folder is not asked again, and its present rows are used.
    if (IncludeTrailingSlash(head.source) != before) {
        const QByteArray reply = host_.changeDirectory(from, folder);
        // Without the folder's own listing the rows would be another folder's: never expand those.
        if (fxp::folderChangeFailed(reply) || host_.currentDir(from) == before) {
            // Unless a stop was requested, workHead removes the entry after this return, so a
            // folder that cannot be entered does not block the queue.
            host_.console(QStringLiteral("Folder Skipped: ") + IncludeTrailingSlash(head.source), clRed);
            return;
        }
    }
    if (host_.stopRequested())
        return;
    const Side to = other(from);
    // The folder's own bytes where the side shows it as entered; its shown text may have lost some.
    const QString listed = host_.currentDir(from);
    const QByteArray listedDir = listed == IncludeTrailingSlash(head.source) ? folder : listed.toUtf8();
    const FolderExpansion::RemotePlan plan = FolderExpansion::planRemote(
        head, host_.remoteRows(from), download, listedDir, download ? QString() : host_.currentDir(to),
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
    // The test is on the planned entries, not on the rows listed. No target folder is made, and a
    // folder noted before is forgotten.
    if (plan.entries.isEmpty() && host_.skipEmptyFolders()) {
        host_.console(QStringLiteral("Empty Dir: ") + plan.folderName, clPurple);
        cleanUp_.folder.clear();
        return;
    }
    if (download) {
        host_.makeLocalFolder(plan.localFolderToMake);
        return;
    }
    const QByteArray reply = host_.makeDirectory(to, plan.folderToMake);
    // On 553 the name is not allowed and there is no folder to enter. Other failures go on to the
    // folder change, since servers commonly answer 550 when the folder already exists.
    if (reply.startsWith("553"))
        return;
    // Only a folder this run made may be removed again; one that already stood is the user's.
    if (reply.startsWith("257")) {
        cleanUp_.folder = plan.folderToMake;
        cleanUp_.folderSide = to;
    }
    host_.changeDirectory(to, plan.folderToMake);
}

void QueueRunner::expandUpload(const QueueEntry& head)
{
    // An upload's source side is its site's: the file comes from the other pane's local list.
    const Side to = sourceSide(head.direction);
    const FolderExpansion::UploadPlan plan = FolderExpansion::planUpload(head, host_.localRows(head.source, other(to)),
                                                                         host_.currentDir(to));
    // The folder is made before anything is queued, so on 553 or a stop no contents enter the
    // queue.
    const QByteArray reply = host_.makeDirectory(to, plan.folderToMake);
    if (reply.startsWith("553"))
        return;
    host_.changeDirectory(to, plan.folderToMake);
    if (host_.stopRequested())
        return;
    queue_.insertAll(queue_.rowOf(queue_.activeEntry()) + 1, plan.entries);
}

// Called with the next site-to-site folder before its expansion, and with null at the end of the
// run. cleanUpApplies gets the noted folder together with the files counted since the last test,
// and the count starts again at 0 whatever it answers.
void QueueRunner::cleanUpTest(const QueueEntry* folderEntry)
{
    const bool applies = runner::cleanUpApplies(cleanUp_, host_.cleanUpFolders(),
                                                folderEntry ? folderEntry->targetWire() : QByteArray(),
                                                folderEntry != nullptr);
    if (applies) {
        // expandRemote may have left the side inside this folder, so it steps up to the parent
        // before the removal.
        host_.changeDirectoryQuietly(cleanUp_.folderSide, ExtractParentPath(cleanUp_.folder));
        host_.removeDirectory(cleanUp_.folderSide, cleanUp_.folder);
        cleanUp_.folder.clear();
    }
    cleanUp_.fileCount = 0;
}

// Reached only when the queue ran empty without a stop; a run that workHead ended skips it.
void QueueRunner::endOfRun()
{
    host_.queueSound();
    host_.setApplicationTitle(QStringLiteral("Tarnwick"));
    for (Side s : bothSides)
        host_.setStopButton(s, false);
    if (totals_.worthSummary())
        host_.console(totals_.queueDoneText(), clMaroon);
    cleanUpTest(nullptr);
    if (!host_.idleWhenComplete()) {
        host_.console(QStringLiteral("Transfers Done, Logging off Sites"), clFuchsia);
        for (Side s : bothSides)
            if (host_.connected(s))
                host_.logOff(s);
        return;
    }
    for (Side s : bothSides) {
        if (!host_.connected(s))
            continue;
        // A side that moved returns to where the run began; one still there is refreshed, as its
        // listing may predate the transferred files.
        const QString& start = startFolder_[sideIndex(s)];
        if (!start.isEmpty() && host_.currentDir(s) != start)
            host_.changeDirectory(s, start.toUtf8());
        else
            host_.refreshDirectory(s);
    }
    // Releases the busy marks set by workHead; while a side is busy, Transfer1Click does not
    // start.
    for (Side s : bothSides) {
        host_.setSideBusy(s, false);
        host_.setQueueRunning(s, false);
    }
}

void QueueRunner::stopRun()
{
    host_.StopAction();
    // The title shows the running file's progress; a stopped run must not leave it standing.
    host_.setApplicationTitle(QStringLiteral("Tarnwick"));
}

// Each tick counts as one second, so the timer has to fire once a second. waitStarted sets the
// count back to 0 for each file.
void QueueRunner::fxpTimerTick()
{
    if (!host_.connected(Side::Left) || !host_.connected(Side::Right)) {
        host_.setTransferTimer(false);
        return;
    }
    ++fxpSeconds_;
    UpdateQueueTitle(false);
}

// reset is only handed on to queueTitle; it does not zero fxpSeconds_.
void QueueRunner::UpdateQueueTitle(bool reset)
{
    const QString title = queueTitle(queue_.folderCount(), queue_.fileCount(), fxpSeconds_, reset);
    host_.setApplicationTitle(title);
    host_.setStatusPanel(1, QStringLiteral("Elapsed: ") + FormatDuration(fxpSeconds_));
    host_.setTrayTip(QStringLiteral("Tarnwick - ") + title);
}
