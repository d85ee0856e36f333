#include "mainwindow/TForm1ConnectHost.h"
#include "mainwindow/StatusWriter.h"

#include "components/TarnIdent.h"
#include "engine/TFtpClient.h"
#include "mainwindow/QueueModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/Settings.h"
#include "mainwindow/StatusPanels.h"
#include "mainwindow/QueueModel.h"
#include "mainwindow/QueueRunner.h"
#include "mainwindow/SiteStats.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ToolbarImages.h"
#include "platform/Version.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace {

const char* pick(Side side, const char* left, const char* right)
{
    return side == Side::Left ? left : right;
}

void enableAll(TForm1& form, std::initializer_list<const char*> names, bool enabled)
{
    for (const char* name : names)
        if (QAction* action = form.item(QString::fromLatin1(name)))
            action->setEnabled(enabled);
}

}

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

void TForm1ConnectHost::setEnabled(const char* left, const char* right, Side side, bool enabled)
{
    if (QAction* action = form_.item(QString::fromLatin1(pick(side, left, right))))
        action->setEnabled(enabled);
}

void TForm1ConnectHost::setLoginButtons(Side side, bool loggedIn)
{
    setEnabled("ToolButton1", "ToolButton9", side, !loggedIn);
    setEnabled("ToolButton2", "ToolButton10", side, loggedIn);
    setEnabled("ToolButton7", "ToolButton15", side, loggedIn);
    setEnabled("ToolButton8", "ToolButton16", side, loggedIn);
    setEnabled("ToolButton21", "ToolButton22", side, loggedIn);
    if (QAction* filter = form_.item(QString::fromLatin1(pick(side, "ToolButton8", "ToolButton16"))))
        toolbarimages::setImage(filter, loggedIn ? 5 : 6);
}

void TForm1ConnectHost::showLoggedIn(Side side)
{
    setLoginButtons(side, true);
    form_.UpdateCommandStates();
}

void TForm1ConnectHost::showDisconnected(Side side)
{
    SidePane& pane = form_.pane(side);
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
    if (form_.remoteCommandState().DeleteOnLeft == (side == Side::Left) && form_.queueArea()->currentWidget() == form_.LVdelete())
        form_.queueArea()->setCurrentWidget(form_.LvQueue());
    pane.pathBox->clear();
    // Both sides alike: a lost side leaves no Transfer button that cannot work; the next
    // login enables them again when the queue holds entries.
    enableAll(form_, {"ToolButton6", "ToolButton14"}, false);
    for (const char* name : {"ToolButton17", "ToolButton18"})
        if (QAction* stop = form_.item(QString::fromLatin1(name))) {
            toolbarimages::setImage(stop, 8);
            stop->setEnabled(false);
        }
    setLoginButtons(side, false);
    pane.captionPanel->clear();
    pane.summaryPanel->clear();
    form_.UpdateCommandStates();
}

void TForm1ConnectHost::enableTransferButtons()
{
    enableAll(form_, {"ToolButton6", "ToolButton14"}, true);
}

void TForm1ConnectHost::markTransferCompleteIdle()
{
    if (QAction* idle = form_.item(QStringLiteral("Idle1")))
        idle->setChecked(true);
}

void TForm1ConnectHost::abortSideWork(Side side)
{
    form_.abortLocalTransfer(side);
    SidePane& pane = form_.pane(side);
    form_.listing(side).cancel();
    pane.list->setEnabled(true);
    if (form_.FtpClient(side).Connected())
        setEnabled("ToolButton7", "ToolButton15", side, true);
    QAction* stop = form_.item(QString::fromLatin1(pick(side, "ToolButton17", "ToolButton18")));
    if (queueCount() > 0 && stop && !stop->isEnabled())
        setEnabled("ToolButton6", "ToolButton14", side, true);
}

void TForm1ConnectHost::listFailed(Side side)
{
    form_.pane(side).list->setEnabled(true);
    setEnabled("ToolButton7", "ToolButton15", side, true);
}

void TForm1ConnectHost::changeDirFailed(Side side)
{
    enableAll(form_, {"ToolButton21", "ToolButton22"}, true);
    setEnabled("ToolButton8", "ToolButton16", side, true);
    if (form_.FtpClient(other(side)).Connected()) {
        setEnabled("ToolButton8", "ToolButton16", other(side), true);
        if (QAction* filter = form_.item(QString::fromLatin1(pick(other(side), "ToolButton8", "ToolButton16"))))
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
    QAction* action = form_.item(QStringLiteral("AutoRefresh1"));
    return action && action->isChecked();
}

bool TForm1ConnectHost::dupeAfterRefreshChecked()
{
    QAction* action = form_.item(QStringLiteral("DupeAfterRefresh1"));
    return action && action->isChecked();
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
    form_.Transfer1Click();
}

void TForm1ConnectHost::countLogin(const QString& siteName)
{
    // A statistics file that cannot be written never stands in the way of a login.
    try {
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
