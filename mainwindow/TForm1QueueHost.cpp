/*
 * Carries out the queue runner's requests on the main window and answers its questions from there.
 * Server commands go out through the FxpPeer of the side concerned; refreshes, local transfers,
 * status lines and sounds go through the form, the platform layer and the settings. Busy and stop
 * flags live in the form's state, so the window's delete and folder commands see the same values
 * as the runner.
 */
#include "mainwindow/TForm1QueueHost.h"

#include "core/connect/SideConnector.h"
#include "core/queue/SiteStats.h"
#include "core/queue/TransferTexts.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/TForm1Hosts.h"
#include "mainwindow/WindowActions.h"
#include "platform/DataFolder.h"
#include "platform/Wait.h"
#include "platform/gui/Sound.h"
#include "platform/gui/Ui.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QSystemTrayIcon>
#include <QTimer>

TForm1QueueHost::TForm1QueueHost(TForm1& form)
    : form_(form), left_(form.hosts(), Side::Left), right_(form.hosts(), Side::Right)
{}

bool TForm1QueueHost::sideBusy(Side side) const
{
    return form_.side(side).SideBusy;
}
// While this is set, sideFree() turns away the window's delete, move, rename and folder commands
// for the side, so it has to be cleared again however the work ends.
void TForm1QueueHost::setSideBusy(Side side, bool busy)
{
    form_.side(side).SideBusy = busy;
}
void TForm1QueueHost::setQueueRunning(Side side, bool running)
{
    form_.side(side).QueueRunning = running;
}
bool TForm1QueueHost::connected(Side side) const
{
    return form_.FtpClient(side).Connected();
}
QString TForm1QueueHost::currentDir(Side side) const
{
    return form_.side(side).CurrentDir;
}
FxpPeer& TForm1QueueHost::peer(Side side)
{
    return side == Side::Left ? static_cast<FxpPeer&>(left_) : right_;
}

// Gives the rows in the model's order without filtering; isSkipped() is a separate test. The list
// is the caller's own, so a refresh of the pane does not add or remove rows in it.
QList<QueueBuilder::RemoteRow> TForm1QueueHost::remoteRows(Side side) const
{
    const RemoteListModel* rows = form_.pane(side).list->rows();
    QList<QueueBuilder::RemoteRow> out;
    out.reserve(rows->count());
    for (const ListingItem& item : rows->items())
        out.append(QueueBuilder::RemoteRow{item.name, item.kind, item.sizeText(), item.rawName});
    return out;
}

bool TForm1QueueHost::isSkipped(const QueueBuilder::RemoteRow& row) const
{
    return form_.MatchesSkipList(row.name, row.image, row.size, false);
}

QByteArray TForm1QueueHost::makeDirectory(Side side, const QByteArray& path)
{
    return peer(side).sendCommand("MKD " + path);
}

QByteArray TForm1QueueHost::changeDirectory(Side side, const QByteArray& path)
{
    return peer(side).changeDirectory(path);
}

void TForm1QueueHost::changeDirectoryQuietly(Side side, const QByteArray& path)
{
    // Raised before CWD goes out, so that it already holds when the reply is handled. The reply
    // itself is dropped, so the caller does not learn whether the server accepted the folder.
    form_.side(side).SuppressCwdRefresh = true;
    peer(side).sendCommand("CWD " + path);
}

void TForm1QueueHost::removeDirectory(Side side, const QByteArray& path)
{
    peer(side).sendCommand("RMD " + path);
}

void TForm1QueueHost::refreshDirectory(Side side)
{
    form_.RefreshDirectory(&form_.FtpClient(side), false);
}

void TForm1QueueHost::logOff(Side side)
{
    form_.side(side).UserLogoff = true;
    peer(side).sendCommand("QUIT");
}

bool TForm1QueueHost::makeLocalFolder(const QString& path)
{
    // mkdir() also answers false for a folder that is already there, which the second test counts
    // as success. Missing parents are not created: for a/b without a, both tests fail.
    return QDir().mkdir(path) || QDir(path).exists();
}

QList<FolderExpansion::LocalRow> TForm1QueueHost::localRows(const QString& folder, Side)
{
    QList<FolderExpansion::LocalRow> rows;
    // Hidden and system entries are listed only when asked for. Leaving out . and .. keeps a
    // folder from being expanded into itself or its parent. A missing folder gives an empty list.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    // isDir() follows links, so a link to a folder arrives with both flags true and can still be
    // told from a real folder. Folders carry an empty size text.
    for (const QFileInfo& info : entries)
        rows.append(FolderExpansion::LocalRow{info.fileName(), info.isDir(), info.isSymLink(),
                                              info.isDir() ? QString() : formatGrouped(info.size())});
    return rows;
}

runner::FileOutcome TForm1QueueHost::transferLocalFile(const QueueEntry& entry)
{
    return isUpload(entry.direction) ? form_.QueuedUpload(entry) : form_.QueuedDownload(entry);
}

bool TForm1QueueHost::stopRequested() const
{
    // AbortClick() raises this same flag, and a delete clears it when it starts.
    return form_.remoteCommandState().StopRequested;
}
void TForm1QueueHost::setStopRequested(bool on)
{
    form_.remoteCommandState().StopRequested = on;
}
bool TForm1QueueHost::resumeAfterReconnect() const
{
    return form_.connector().ResumeAfterReconnect;
}
void TForm1QueueHost::setResumeAfterReconnect(bool on)
{
    form_.connector().ResumeAfterReconnect = on;
}
void TForm1QueueHost::StopAction()
{
    form_.StopAction();
}

void TForm1QueueHost::setTransferButtons(bool on)
{
    form_.enableTransferButtons(on);
    // The run action follows the transfer buttons, so a second run cannot be started from it while
    // they are off.
    form_.windowActions().runQueue->setEnabled(on);
}

void TForm1QueueHost::setStopButton(Side side, bool running)
{
    form_.showTransferRunning(side, running);
}

void TForm1QueueHost::console(const QString& text, TColor colour)
{
    form_.AddStatus(text, colour);
}
void TForm1QueueHost::errorSound()
{
    form_.PlayEventSound(settings().errorWav, settings().errorSound);
}
void TForm1QueueHost::queueSound()
{
    form_.PlayEventSound(settings().queueWav, settings().queueSound);
}
void TForm1QueueHost::beep()
{
    platform::soundBackend()->beep(platform::SoundKind::Beep);
}

void TForm1QueueHost::message(const QString& text)
{
    // Sounds first, because the message box returns only once the user has answered it.
    platform::soundBackend()->beep(platform::SoundKind::Stop);
    platform::ui()->messageBox(&form_, form_.windowTitle(), text, QMessageBox::Ok, QMessageBox::Warning);
}

void TForm1QueueHost::setApplicationTitle(const QString& title)
{
    form_.setWindowTitle(title);
}
void TForm1QueueHost::setTrayTip(const QString& tip)
{
    form_.setTrayTip(tip);
}
void TForm1QueueHost::setStatusPanel(int panel, const QString& text)
{
    form_.StatusBar3()->setPanelText(panel, text);
}

void TForm1QueueHost::setTransferTimer(bool on)
{
    if (on)
        form_.TransferTimer()->start();
    else
        form_.TransferTimer()->stop();
}

void TForm1QueueHost::updateStats(const QString& site, int kind, qint64 bytes)
{
    form_.UpdateStats(site, kind, bytes);
}

void TForm1QueueHost::writeStats()
{
    form_.WriteStats();
}

void TForm1QueueHost::pump(int ms)
{
    platform::pumpWait(ms);
}
qint64 TForm1QueueHost::clockMs() const
{
    // Counted in UTC, so time zone and daylight saving changes do not disturb the difference
    // between two readings.
    return QDateTime::currentMSecsSinceEpoch();
}
bool TForm1QueueHost::skipExistingTargets() const
{
    return settings().skipFile;
}
bool TForm1QueueHost::skipEmptyFolders() const
{
    return settings().skipEmptyDirs;
}
bool TForm1QueueHost::cleanUpFolders() const
{
    return settings().cleanUp;
}
bool TForm1QueueHost::idleWhenComplete() const
{
    return settings().onCompleteIdle;
}
