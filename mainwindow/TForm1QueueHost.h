#pragma once

#include "core/queue/QueueRunnerHost.h"
#include "mainwindow/SideFxpPeer.h"

class TForm1;

// The queue runner's view of the main window: the two sides with their connections, lists and
// buttons, the console, sounds, titles and the settings of a run.
class TForm1QueueHost : public QueueRunnerHost {
public:
    explicit TForm1QueueHost(TForm1& form);

    bool sideBusy(bool left) const override;
    void setSideBusy(bool left, bool busy) override;
    void setQueueRunning(bool left, bool running) override;
    bool connected(bool left) const override;
    QString currentDir(bool left) const override;
    FxpPeer& peer(bool left) override;
    QList<QueueBuilder::RemoteRow> remoteRows(bool left) const override;
    bool isSkipped(const QueueBuilder::RemoteRow& row) const override;
    QByteArray makeDirectory(bool left, const QByteArray& path) override;
    QByteArray changeDirectory(bool left, const QByteArray& path) override;
    void changeDirectoryQuietly(bool left, const QByteArray& path) override;
    void removeDirectory(bool left, const QByteArray& path) override;
    void refreshDirectory(bool left) override;
    void logOff(bool left) override;
    bool makeLocalFolder(const QString& path) override;
    QList<FolderExpansion::LocalRow> localRows(const QString& folder, bool leftLocalList) override;
    runner::FileOutcome transferLocalFile(const QueueEntry& entry) override;
    bool stopRequested() const override;
    void setStopRequested(bool on) override;
    bool resumeAfterReconnect() const override;
    void setResumeAfterReconnect(bool on) override;
    void StopAction() override;
    void setTransferButtons(bool on) override;
    void setStopButton(bool left, bool running) override;
    void console(const QString& text, TColor colour) override;
    void errorSound() override;
    void queueSound() override;
    void beep() override;
    void message(const QString& text) override;
    void setApplicationTitle(const QString& title) override;
    void setTrayTip(const QString& tip) override;
    void setStatusPanel(int panel, const QString& text) override;
    void setTransferTimer(bool on) override;
    void updateStats(const QString& site, int kind, qint64 bytes) override;
    void writeStats() override;
    void pump(int ms) override;
    qint64 clockMs() const override;
    bool skipExistingTargets() const override;
    bool skipEmptyFolders() const override;
    bool cleanUpFolders() const override;
    bool idleWhenComplete() const override;

private:
    TForm1& form_;
    SideFxpPeer left_;
    SideFxpPeer right_;
};
