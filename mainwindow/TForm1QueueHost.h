/*
 * Declares the adapter that lets the queue runner drive the main window through the
 * QueueRunnerHost interface instead of through TForm1 itself. Calls that concern one server take a
 * Side, which selects that side's state, client or peer in the form. The remaining calls reach
 * what both sides share, such as the stop flag, the titles, the statistics and the settings.
 */
#pragma once

#include "core/queue/QueueRunnerHost.h"
#include "core/queue/SideFxpPeer.h"

// A forward declaration is enough here, since the class holds only a reference to the form.
class TForm1;

// The queue runner's view of the main window: the two sides with their connections, lists and
// buttons, the console, sounds, titles and the settings of a run.
class TForm1QueueHost : public QueueRunnerHost {
public:
    explicit TForm1QueueHost(TForm1& form);

    bool sideBusy(Side side) const override;
    void setSideBusy(Side side, bool busy) override;
    void setQueueRunning(Side side, bool running) override;
    bool connected(Side side) const override;
    QString currentDir(Side side) const override;
    // The reference points into this object, so it must not be kept longer than the host lives.
    FxpPeer& peer(Side side) override;
    QList<QueueBuilder::RemoteRow> remoteRows(Side side) const override;
    bool isSkipped(const QueueBuilder::RemoteRow& row) const override;
    QByteArray makeDirectory(Side side, const QByteArray& path) override;
    QByteArray changeDirectory(Side side, const QByteArray& path) override;
    // Unlike changeDirectory(), this sets SuppressCwdRefresh for the side and returns no reply.
    void changeDirectoryQuietly(Side side, const QByteArray& path) override;
    void removeDirectory(Side side, const QByteArray& path) override;
    void refreshDirectory(Side side) override;
    void logOff(Side side) override;
    bool makeLocalFolder(const QString& path) override;
    QList<FolderExpansion::LocalRow> localRows(const QString& folder, Side sideLocalList) override;
    runner::FileOutcome transferLocalFile(const QueueEntry& entry) override;
    bool stopRequested() const override;
    void setStopRequested(bool on) override;
    bool resumeAfterReconnect() const override;
    void setResumeAfterReconnect(bool on) override;
    void StopAction() override;
    void setTransferButtons(bool on) override;
    void setStopButton(Side side, bool running) override;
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
    // Not owned: the form has to outlive this host.
    TForm1& form_;
    // Both peers are built from the form's hosts() in the constructor, so that has to be usable by
    // then.
    SideFxpPeer left_;
    SideFxpPeer right_;
};
