/*
 * Carries out on the main window what connection code asks of it: it forwards calls to form_ and
 * reads settings, check marks and the queue at the moment of the call. Login and disconnect both
 * end in setLoginButtons() and then UpdateCommandStates(), so buttons and command menus change
 * together. Disconnects, aborts and failed listings also put back controls that the interrupted
 * work may have left disabled.
 */
#include "mainwindow/TForm1ConnectHost.h"
#include "mainwindow/StatusWriter.h"

#include "components/TarnIdent.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunner.h"
#include "core/queue/SiteStats.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/SideActions.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ToolbarImages.h"
#include "mainwindow/WindowActions.h"
#include "platform/Version.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

TFtpClient& TForm1ConnectHost::ftpClient(Side side)
{
    return form_.FtpClient(side);
}

SideState& TForm1ConnectHost::sideState(Side side)
{
    return form_.side(side);
}

QTimer* TForm1ConnectHost::idleTimer(Side side)
{
    return form_.pane(side).idleTimer;
}

QTimer* TForm1ConnectHost::timerConnect()
{
    return form_.TimerConnect();
}

// Without a side the text goes to the AddStatus() overload that takes none, so a message about the
// whole program is not tied to a connection.
void TForm1ConnectHost::addStatus(const QString& text, TColor color, std::optional<Side> from)
{
    if (from)
        form_.AddStatus(text, color, *from);
    else
        form_.AddStatus(text, color);
}

void TForm1ConnectHost::setPanelText(Side side, const QString& text)
{
    form_.StatusBar3()->setPanelText(sideIndex(side), text);
}

void TForm1ConnectHost::setCaption(Side side, const QString& siteName)
{
    form_.pane(side).captionPanel->setText(siteName);
}

void TForm1ConnectHost::playConnectSound()
{
    // File and switch are read from the settings for each event, so a change applies to the next
    // sound; the two methods below work alike.
    form_.PlayEventSound(settings().connectWav, settings().connectSound);
}

void TForm1ConnectHost::playDisconnectSound()
{
    form_.PlayEventSound(settings().disconnectWav, settings().disconnectSound);
}

void TForm1ConnectHost::playErrorSound()
{
    form_.PlayEventSound(settings().errorWav, settings().errorSound);
}

// The connect action is the opposite of the rest: enabled exactly when the side is not logged in.
// Transfer and stop are not touched here, so showDisconnected() sets them itself.
void TForm1ConnectHost::setLoginButtons(Side side, bool loggedIn)
{
    const SideActions& buttons = form_.sideActions(side);
    buttons.connect->setEnabled(!loggedIn);
    buttons.disconnect->setEnabled(loggedIn);
    buttons.refresh->setEnabled(loggedIn);
    buttons.filterDupes->setEnabled(loggedIn);
    buttons.twoDayFilter->setEnabled(loggedIn);
    toolbarimages::setImage(buttons.filterDupes, loggedIn ? 5 : 6);
}

void TForm1ConnectHost::showLoggedIn(Side side)
{
    setLoginButtons(side, true);
    // The command menu's rule asks the client whether it is connected, so the connection must
    // already be up when this is called.
    form_.UpdateCommandStates();
}

void TForm1ConnectHost::showDisconnected(Side side)
{
    SidePane& pane = form_.pane(side);
    // Enabled without condition, as in abortSideWork() and listFailed(), so that no way of ending
    // a listing leaves the list unusable.
    pane.list->setEnabled(true);
    form_.setWindowTitle(QString::fromLatin1(platform::kProductName));
    // The tip named the transfer that ran on the connection.
    form_.setTrayTip(QString::fromLatin1(platform::kProductName));
    form_.TransferTimer()->stop();
    // The side's listing ends and its cached folders go with the connection.
    form_.listing(side).cancel();
    form_.listing(side).cache().clear();
    // A help reply cut off by the disconnect never gets its closing line: stop collecting.
    form_.statusWriter().dropHelpLines();
    form_.ClearListView(pane.list);
    form_.ClearTree(pane.tree);
    // The deleting side's connection is gone: its delete list goes with it.
    if (form_.remoteCommandState().DeleteSide == side && form_.queueArea()->currentWidget() == form_.LVdelete())
        form_.queueArea()->setCurrentWidget(form_.LvQueue());
    pane.pathBox->clear();
    // Both sides alike: a lost side leaves no Transfer button that cannot work; the next
    // login enables them again when the queue holds entries.
    form_.enableTransferButtons(false);
    // Resets the running flag, the image and the stop action on both sides, not just on the one
    // that was lost.
    for (Side s : bothSides)
        form_.showTransferRunning(s, false);
    setLoginButtons(side, false);
    pane.captionPanel->clear();
    pane.summaryPanel->clear();
    // Comes after the button changes and relies on the client already counting as disconnected;
    // otherwise the active side's command items could stay enabled.
    form_.UpdateCommandStates();
}

void TForm1ConnectHost::enableTransferButtons()
{
    // Enables both sides without looking at the queue or the connections, so the caller has to
    // check those first.
    form_.enableTransferButtons(true);
}

void TForm1ConnectHost::markTransferCompleteIdle()
{
    // Setting the mark from code makes QAction emit toggled, not triggered, and nothing at all if
    // it was already checked.
    form_.windowActions().idleWhenDone->setChecked(true);
}

bool TForm1ConnectHost::abortSideWork(Side side)
{
    // A site-to-site file holds both sides: Abort on either ends it as Stop does.
    const bool siteToSite = form_.queueRunner().movingSiteToSite();
    if (siteToSite)
        form_.AbortClick();
    // Runs for both kinds of transfer, after the site-to-site abort, and ends only the local work
    // of the given side.
    form_.abortLocalTransfer(side);
    SidePane& pane = form_.pane(side);
    form_.listing(side).cancel();
    pane.list->setEnabled(true);
    if (form_.FtpClient(side).Connected())
        form_.sideActions(side).refresh->setEnabled(true);
    // Asked only after the aborts above. With 3 queued entries and no transfer left on this side
    // the button is enabled; with 0 entries, or a transfer still marked as running, it keeps the
    // state it had.
    if (queueCount() > 0 && !form_.transferRunsOn(side))
        form_.sideActions(side).transfer->setEnabled(true);
    // Tells the caller what was running on entry: the value was taken before AbortClick(), which
    // can change the runner's state.
    return siteToSite;
}

void TForm1ConnectHost::listFailed(Side side)
{
    form_.pane(side).list->setEnabled(true);
    form_.sideActions(side).refresh->setEnabled(true);
}

void TForm1ConnectHost::changeDirFailed(Side side)
{
    for (Side s : bothSides)
        form_.sideActions(s).twoDayFilter->setEnabled(true);
    form_.sideActions(side).filterDupes->setEnabled(true);
    // The other side gets its filter back only while connected, with image 5, the one
    // setLoginButtons() pairs with an enabled filter. If Left fails and Right is offline, Right's
    // filter stays as it is.
    if (form_.FtpClient(other(side)).Connected()) {
        QAction* filter = form_.sideActions(other(side)).filterDupes;
        filter->setEnabled(true);
        toolbarimages::setImage(filter, 5);
    }
}

void TForm1ConnectHost::clearListView(Side side)
{
    form_.ClearListView(form_.pane(side).list);
}

void TForm1ConnectHost::refreshDirectory(Side side, bool useCache)
{
    form_.RefreshDirectory(&form_.FtpClient(side), useCache);
}

QString TForm1ConnectHost::currentDir(Side side)
{
    return form_.side(side).CurrentDir;
}

bool TForm1ConnectHost::autoRefreshChecked()
{
    return form_.windowActions().autoRefresh->isChecked();
}

bool TForm1ConnectHost::dupeAfterRefreshChecked()
{
    return form_.windowActions().dupeAfterRefresh->isChecked();
}

void TForm1ConnectHost::runDupeFilter()
{
    form_.RemoveDupes1Click();
}

int TForm1ConnectHost::queueCount()
{
    return form_.queue().size();
}

void TForm1ConnectHost::restartQueue()
{
    // Uses the window's own transfer handler, so a restart takes the same path as a start by the
    // user.
    form_.Transfer1Click();
}

void TForm1ConnectHost::countLogin(const QString& siteName)
{
    // A statistics file that cannot be written never stands in the way of a login.
    try {
        // Only std::exception and types derived from it are swallowed below; anything else still
        // reaches the caller.
        form_.UpdateStats(siteName, SiteStats::Login, 0);
    } catch (const std::exception&) {
    }
}

bool TForm1ConnectHost::queueRunnerActive()
{
    return form_.queueRunner().isRunning();
}

bool TForm1ConnectHost::shuttingDown()
{
    // The same flag makes UpdateCommandStates() return early, so menus are no longer updated once
    // it is set.
    return form_.programState().ShuttingDown;
}

void TForm1ConnectHost::startIdent()
{
    form_.StartIdentServer();
}

void TForm1ConnectHost::stopIdent()
{
    form_.TarnIDENT1()->Stop();
}
