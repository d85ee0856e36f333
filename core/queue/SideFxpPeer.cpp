#include "core/queue/SideFxpPeer.h"

#include "core/SideState.h"
#include "core/queue/SideFxpPeerHost.h"
#include "engine/ReplyRules.h"
#include "platform/Color.h"

#include <algorithm>

SideFxpPeer::SideFxpPeer(SideFxpPeerHost& host, Side side) : ClientFxpPeer(host.ftpClient(side), side), host_(host) {}

QByteArray SideFxpPeer::changeDirectory(const QByteArray& folder)
{
    // The folder is listed here, at once and without the cache, so the list, CurrentDir and
    // the existing-target test all speak of the folder the server is now in.
    SideState& state = host_.sideState(side());
    state.SuppressCwdRefresh = true;
    const QByteArray reply = sendCommand("CWD " + folder);
    state.SuppressCwdRefresh = false;
    const int code = ftp::replyNumber(reply);
    if (code >= 200 && code < 300 && connected()) {
        state.CurrentDir.clear();  // unknown until the listing has asked the server
        host_.relist(side());
    }
    return reply;
}

QString SideFxpPeer::currentDir() const
{
    return host_.sideState(side()).CurrentDir;
}

QString SideFxpPeer::siteAddress() const
{
    const QString known = host_.sideState(side()).SiteAddress;
    return known.isEmpty() ? ClientFxpPeer::siteAddress() : known;
}

bool SideFxpPeer::normalFxp() const
{
    return host_.sideState(side()).NormalFxp != 0;
}

bool SideFxpPeer::listsName(const QString& name) const
{
    const std::vector<ListingItem>& rows = host_.listedItems(side());
    return std::any_of(rows.begin(), rows.end(), [&](const ListingItem& row) { return row.name == name; });
}

QString SideFxpPeer::siteName() const
{
    return host_.sideState(side()).siteName;
}

void SideFxpPeer::log(const QString& text)
{
    host_.console(text, side() == Side::Left ? clBlue : clGreen);
}
