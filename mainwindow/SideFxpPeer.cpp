#include "mainwindow/SideFxpPeer.h"

#include "engine/ReplyRules.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/TForm1.h"
#include "platform/Color.h"

SideFxpPeer::SideFxpPeer(TForm1& form, Side side)
    : ClientFxpPeer(form.FtpClient(side), side), form_(form)
{
}

QByteArray SideFxpPeer::changeDirectory(const QByteArray& folder)
{
    // The folder is listed here, at once and without the cache, so the list, CurrentDir and
    // the existing-target test all speak of the folder the server is now in.
    SideState& state = form_.side(side());
    state.SuppressCwdRefresh = true;
    const QByteArray reply = sendCommand("CWD " + folder);
    state.SuppressCwdRefresh = false;
    const int code = ftp::replyNumber(reply);
    if (code >= 200 && code < 300 && connected()) {
        state.CurrentDir.clear();  // unknown until the listing has asked the server
        form_.RefreshDirectory(&client(), false);
    }
    return reply;
}

QString SideFxpPeer::currentDir() const { return form_.side(side()).CurrentDir; }

QString SideFxpPeer::siteAddress() const
{
    const QString known = form_.side(side()).SiteAddress;
    return known.isEmpty() ? ClientFxpPeer::siteAddress() : known;
}

bool SideFxpPeer::normalFxp() const { return form_.side(side()).NormalFxp != 0; }

bool SideFxpPeer::listsName(const QString& name) const
{
    const RemoteListModel* rows = form_.pane(side()).list->rows();
    for (int i = 0; i < rows->count(); ++i)
        if (rows->item(i).name == name)
            return true;
    return false;
}

QString SideFxpPeer::siteName() const { return form_.side(side()).siteName; }

void SideFxpPeer::log(const QString& text)
{
    form_.AddStatus(text, side() == Side::Left ? clBlue : clGreen);
}
