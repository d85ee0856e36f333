#pragma once

#include "core/Side.h"
#include "core/queue/FolderExpansion.h"
#include "core/queue/QueueBuilder.h"
#include "core/queue/QueueEntry.h"
#include "core/queue/RunnerRules.h"
#include "platform/Color.h"

#include <QByteArray>
#include <QList>
#include <QString>

class FxpPeer;

// What the queue runner needs from the main window: the two sides, their buttons and lists,
// the console, sounds and titles, and the settings of a run.
class QueueRunnerHost {
public:
    virtual ~QueueRunnerHost() = default;

    // Sides.
    virtual bool sideBusy(Side side) const = 0;
    virtual void setSideBusy(Side side, bool busy) = 0;
    virtual void setQueueRunning(Side side, bool running) = 0;
    virtual bool connected(Side side) const = 0;
    virtual QString currentDir(Side side) const = 0;
    virtual FxpPeer& peer(Side side) = 0;
    virtual QList<QueueBuilder::RemoteRow> remoteRows(Side side) const = 0;
    virtual bool isSkipped(const QueueBuilder::RemoteRow& row) const = 0;  // the skip list
    // Remote paths are the server's bytes.
    virtual QByteArray makeDirectory(Side side, const QByteArray& path) = 0;     // the MKD reply
    virtual QByteArray changeDirectory(Side side, const QByteArray& path) = 0;   // lists the folder too
    virtual void changeDirectoryQuietly(Side side, const QByteArray& path) = 0;  // without a listing
    virtual void removeDirectory(Side side, const QByteArray& path) = 0;
    virtual void refreshDirectory(Side side) = 0;  // without the cache
    virtual void logOff(Side side) = 0;            // UserLogoff + QUIT

    // Local folders, for download and upload folders.
    virtual bool makeLocalFolder(const QString& path) = 0;
    virtual QList<FolderExpansion::LocalRow> localRows(const QString& folder, Side sideLocalList) = 0;

    // Uploads and downloads of single files.
    virtual runner::FileOutcome transferLocalFile(const QueueEntry& entry) = 0;

    // The run's surface.
    virtual bool stopRequested() const = 0;
    virtual void setStopRequested(bool on) = 0;
    virtual bool resumeAfterReconnect() const = 0;
    virtual void setResumeAfterReconnect(bool on) = 0;
    virtual void StopAction() = 0;
    virtual void setTransferButtons(bool on) = 0;
    virtual void setStopButton(Side side, bool running) = 0;
    virtual void console(const QString& text, TColor colour) = 0;
    virtual void errorSound() = 0;
    virtual void queueSound() = 0;
    virtual void beep() = 0;
    virtual void message(const QString& text) = 0;
    virtual void setApplicationTitle(const QString& title) = 0;
    virtual void setTrayTip(const QString& tip) = 0;
    virtual void setStatusPanel(int panel, const QString& text) = 0;
    virtual void setTransferTimer(bool on) = 0;
    virtual void updateStats(const QString& site, int kind, qint64 bytes) = 0;  // counted, written within a second
    virtual void writeStats() = 0;  // at the end of every run, however it ended
    virtual void pump(int ms) = 0;
    virtual qint64 clockMs() const = 0;

    // Settings of a run.
    virtual bool skipExistingTargets() const = 0;  // "Skip File"
    virtual bool skipEmptyFolders() const = 0;     // "Skip Empty Dirs"
    virtual bool cleanUpFolders() const = 0;       // "CleanUp"
    virtual bool idleWhenComplete() const = 0;     // "&Idle" against "&Disconnect"
};
