#pragma once

#include "core/Side.h"
#include "core/queue/ClientFxpPeer.h"

class SideFxpPeerHost;

// One side of the main window as a site-to-site peer: its connection, the folder its listing
// shows, its list, its site's options and caption, and its console colour.
class SideFxpPeer : public ClientFxpPeer {
public:
    SideFxpPeer(SideFxpPeerHost& host, Side side);

    QByteArray changeDirectory(const QByteArray& folder) override;  // the side lists the folder
    QString currentDir() const override;
    QString siteAddress() const override;
    bool normalFxp() const override;
    bool listsName(const QString& name) const override;
    QString siteName() const override;
    void log(const QString& text) override;

private:
    SideFxpPeerHost& host_;
};
