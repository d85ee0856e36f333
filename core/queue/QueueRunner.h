#pragma once

#include "core/queue/FolderExpansion.h"
#include "core/queue/RunnerRules.h"
#include "core/queue/TransferTotals.h"

#include <QString>

class QueueModel;
class QueueRunnerHost;
struct QueueEntry;

// The queue runner: works the queue from its head until it is empty or stopped. Site-to-site
// files are moved by FxpFileTransfer, folders are expanded into their contents, uploads and
// downloads go to the host. Only one run exists at a time; a start while one runs does
// nothing (the automatic reconnect starts a new run only once the old one has unwound).
class QueueRunner {
public:
    QueueRunner(QueueModel& queue, QueueRunnerHost& host);

    void Transfer1Click();
    bool isRunning() const { return running_; }
    // A site-to-site file is under way: both control connections belong to it.
    bool movingSiteToSite() const { return movingSiteToSite_; }

    TransferTotals& totals() { return totals_; }
    qint64 fxpSeconds() const { return fxpSeconds_; }

    // The transfer timer's tick during a site-to-site file.
    void fxpTimerTick();
    // Title, elapsed-time panel and tray tip of a run.
    void UpdateQueueTitle(bool reset);

private:
    bool workHead();
    runner::FileOutcome fxpFile(const QueueEntry& head);
    void ExpandQueueDirectory(const QueueEntry& head, FolderExpansion::Mode mode);
    void expandRemote(const QueueEntry& head, bool download);
    void expandUpload(const QueueEntry& head);
    void cleanUpTest(const QueueEntry* folderEntry);
    void endOfRun();
    void stopRun();

    QueueModel& queue_;
    QueueRunnerHost& host_;
    bool running_ = false;
    bool movingSiteToSite_ = false;
    TransferTotals totals_;
    qint64 fxpSeconds_ = 0;
    runner::CleanUpState cleanUp_;
    QString startFolder_[2];  // left, right
};
