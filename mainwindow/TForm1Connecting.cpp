/*
 * Builds the two FTP clients, the ident server and the connector, then hands clicks, timer ticks
 * and client events on to the connector together with the side they belong to. The handlers come
 * in pairs: those of FtpClient1 pass Side::Left and those of FtpClient2 pass Side::Right.
 * buildConnections has to run before any of them, because they use the pointers it fills. The site
 * menu and Quick Connect carry no side of their own and read programState().SiteMenuSide, which
 * the two mouse-down handlers set.
 */
#include "mainwindow/TForm1.h"

#include "components/TarnIdent.h"
#include "core/connect/SideConnector.h"
#include "core/settings/Settings.h"
#include "core/sites/SiteMenuModel.h"
#include "core/sites/SiteRecord.h"
#include "dialogs/TfrmQuick.h"
#include "engine/TFtpClient.h"
#include "mainwindow/ModelessWindows.h"
#include "mainwindow/SiteMenuBuilder.h"
#include "mainwindow/StatusWriter.h"
#include "mainwindow/TForm1ConnectHost.h"
#include "platform/ExceptionGuard.h"
#include "platform/IniFile.h"
#include "platform/Wait.h"
#include "platform/gui/Ui.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <memory>

// Connecting and disconnecting a side, anti-idle and reconnect, the command-line connect: thin
// entry points over SideConnector, which holds the one implementation for both sides.

void TForm1::buildConnections()
{
    for (Side s : bothSides) {
        auto* client = new TFtpClient(this);
        client->setObjectName(s == Side::Left ? QStringLiteral("FtpClient1") : QStringLiteral("FtpClient2"));
        // 21 is the standard FTP control port. It is only the starting value here, as a
        // ConnectRequest brings its own port as text.
        client->Port = 21;
        client->ReportLevel = 2;
        ftpClients_[sideIndex(s)] = client;
    }
    ident_ = new TTarnIDENT(this);
    ident_->setObjectName(QStringLiteral("TarnIDENT1"));
    // An ident reply names the operating system next to the user, and UNIX is the customary entry.
    ident_->setSystem(QStringLiteral("UNIX"));
    platform::connectGuarded(ident_, &TTarnIDENT::OnIdent, this, &TForm1::TarnIDENT1Ident);
    platform::connectGuarded(ident_, &TTarnIDENT::OnError, this, &TForm1::TarnIDENT1Error);
    // The order counts: the connector's constructor takes the host, and the events are bound last,
    // when both clients, the host and the connector exist.
    connectHost_ = new TForm1ConnectHost(*this);
    connector_ = new SideConnector(*connectHost_, this);
    connector_->bindEvents();
    bindProgressEvents();
}

void TForm1::releaseConnections()
{
    // The connections go first, while everything their closing reports to still stands.
    for (TFtpClient*& client : ftpClients_) {
        // The loop variable is a reference to the array element, so clearing it leaves null in
        // ftpClients_ and not the address of a deleted client. Deleting null does nothing, so a
        // repeated call finds nothing to do.
        delete client;
        client = nullptr;
    }
    // The connector goes before the host because it was constructed on a reference to that host.
    delete connector_;
    connector_ = nullptr;
    delete connectHost_;
    connectHost_ = nullptr;
}

void TForm1::ConnectSite(Side s, const ConnectRequest& request)
{
    connector().ConnectSite(s, request);
}

void TForm1::ToolButton1MouseDown()
{
    // Stored before the menu is built, since the menu's callback reads the side only when a site
    // is picked. The value stays afterwards and also decides which side a later Quick Connect
    // uses.
    programState().SiteMenuSide = Side::Left;
    BuildSiteMenu();
}

void TForm1::ToolButton9MouseDown()
{
    programState().SiteMenuSide = Side::Right;
    BuildSiteMenu();
}

void TForm1::ToolButton2Click()
{
    connector().disconnectSide(Side::Left);
}

void TForm1::ToolButton10Click()
{
    connector().disconnectSide(Side::Right);
}

void TForm1::ToolButton4Click()
{
    connector().abortSide(Side::Left);
}

void TForm1::ToolButton12Click()
{
    connector().abortSide(Side::Right);
}

// Connects to a server typed in by hand, on the side whose site menu was opened last. A cancelled
// dialog or an empty host name ends it without touching the connection.
void TForm1::QuickConnect1Click()
{
    auto dialog = std::make_unique<TfrmQuick>(this);
    dialog->adjustSize();
    dialog->move(ModelessWindows::centredOver(frameGeometry(), dialog->frameGeometry().size()));
    if (platform::ui()->execDialog(dialog.get()) != QDialog::Accepted)
        return;
    // Filled by position, so the order here has to match the members of ConnectRequest. The texts
    // are copied while the dialog still exists; QuickIP and QuickOptions are statics of TfrmQuick
    // and do not belong to this one dialog.
    const ConnectRequest request{dialog->cbHost->currentText(), TfrmQuick::QuickIP,    dialog->tPort->text(),
                                 dialog->tUser->text(),         dialog->tPass->text(), TfrmQuick::QuickOptions,
                                 dialog->tDir->text()};
    // Released before connecting: the connect waits, and the dialog must not outlive its use.
    dialog.reset();
    if (request.siteName.isEmpty())
        return;  // nothing was typed: no server to connect to
    connector().ConnectSite(programState().SiteMenuSide, request);
}

void TForm1::SavePath1Click()
{
    connector().savePath(ActiveSide());
}

// Reads the site list from the settings file on each call, so a site saved since the last opening
// shows up. The callback given to fill runs later, on a pick, and takes SiteMenuSide as it is at
// that moment.
void TForm1::BuildSiteMenu()
{
    QMenu* menu = popup(QStringLiteral("PopSite"));
    if (!menu)
        return;
    const platform::IniFile ini(settingsfile::path());
    const SiteMenuModel model = SiteMenuModel::build(SiteRecord::readSiteList(ini), settings().itemCount);
    SiteMenuBuilder::fill(*menu, model, [this](const QString& siteName) {
        connector().connectStoredSite(programState().SiteMenuSide, siteName);
    });
}

void TForm1::CloseConnections()
{
    for (Side s : bothSides)
        if (FtpClient(s).Connected())
            FtpClient(s).RequestCloseSocket();
}

void TForm1::LIdleTimerTimer()
{
    connector().idleTick(Side::Left);
}

void TForm1::RIdleTimerTimer()
{
    connector().idleTick(Side::Right);
}

void TForm1::TimerConnectTimer()
{
    connector().TimerConnectTimer();
}

void TForm1::ConnectFromCommandLine()
{
    // Joined without a separator, so a list holding only empty strings counts as empty too: two
    // empty arguments join to an empty text, and the window is left as it is.
    if (programState().CommandLine.join(QString()).isEmpty())
        return;
    // Shown while the connects run; a maximised window stays maximised.
    if (isMinimized() || isHidden())
        showNormal();
    // Handles pending events, such as the painting of a window that was just shown, before the
    // connects begin.
    platform::processMessages();
    connector().ConnectFromCommandLine(programState().CommandLine);
}

void TForm1::FtpClient1InvalidHost()
{
    connector().onInvalidHost(Side::Left);
}
void TForm1::FtpClient2InvalidHost()
{
    connector().onInvalidHost(Side::Right);
}
void TForm1::FtpClient1Connect()
{
    connector().onConnect(Side::Left);
}
void TForm1::FtpClient2Connect()
{
    connector().onConnect(Side::Right);
}
void TForm1::FtpClient1ConnectionFailed()
{
    connector().onConnectionFailed(Side::Left);
}
void TForm1::FtpClient2ConnectionFailed()
{
    connector().onConnectionFailed(Side::Right);
}
void TForm1::FtpClient1ConnectionRequired()
{
    connector().onConnectionRequired(Side::Left);
}
void TForm1::FtpClient2ConnectionRequired()
{
    connector().onConnectionRequired(Side::Right);
}
void TForm1::FtpClient1Status(const QString& status)
{
    connector().onStatus(Side::Left, status);
}
void TForm1::FtpClient2Status(const QString& status)
{
    connector().onStatus(Side::Right, status);
}
void TForm1::FtpClient1Error(int errorNumber, const QString& errorText)
{
    connector().onError(Side::Left, errorNumber, errorText);
}
void TForm1::FtpClient2Error(int errorNumber, const QString& errorText)
{
    connector().onError(Side::Right, errorNumber, errorText);
}
void TForm1::FtpClient1Failure(bool& Handled, int Trans_Type)
{
    // Handled is passed on as a reference, so the value the connector gives it reaches whoever
    // raised the event.
    connector().onFailure(Side::Left, Handled, TCmdType(Trans_Type));
}
void TForm1::FtpClient2Failure(bool& Handled, int Trans_Type)
{
    connector().onFailure(Side::Right, Handled, TCmdType(Trans_Type));
}
void TForm1::FtpClient1Success(int Trans_Type)
{
    connector().onSuccess(Side::Left, TCmdType(Trans_Type));
}
void TForm1::FtpClient2Success(int Trans_Type)
{
    connector().onSuccess(Side::Right, TCmdType(Trans_Type));
}
// A lost connection may end the program's work for a while: what is counted is written first.
void TForm1::FtpClient1Disconnect()
{
    WriteStats();
    connector().onDisconnect(Side::Left);
}

void TForm1::FtpClient2Disconnect()
{
    WriteStats();
    connector().onDisconnect(Side::Right);
}

void TForm1::WriteWinsockLine()
{
    const QStringList& info = FtpClient(Side::Left).WinsockInfo;
    // Index 2 needs at least three entries, hence the test. The first 13 characters are dropped
    // and at most 100 of the rest are shown: a line of 40 characters gives its last 27, one of 200
    // gives characters 13 to 112, and one of 13 or fewer gives an empty text.
    if (info.size() > 2)
        AddStatus(info[2].mid(13).left(100), clBlack);
}

void TForm1::StartIdentServer()
{
    // A server that is already enabled is left alone, so repeated calls do not start it twice. The
    // user name is handed over just before the start, so a changed setting is not passed on by
    // calls made while the server is enabled.
    if (ident_->Enabled())
        return;
    ident_->setUser(settings().identdUser);
    ident_->Start();
}

void TForm1::TarnIDENT1Ident(const QString& ip)
{
    status_->identRequest(ip);
}

void TForm1::TarnIDENT1Error(const QString& error)
{
    status_->identError(error);
}
