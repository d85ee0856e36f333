#include "mainwindow/SideFxpPeer.h"

#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/TForm1.h"
#include "platform/Color.h"

SideFxpPeer::SideFxpPeer(TForm1& form, Side side)
    : ClientFxpPeer(form.FtpClient(side), side == Side::Left), form_(form), side_(side)
{
}

QByteArray SideFxpPeer::changeDirectory(const QString& folder)
{
    // The CWD success handler lists the folder, which also renews the side's CurrentDir.
    return sendCommand("CWD " + folder.toUtf8());
}

QString SideFxpPeer::currentDir() const { return form_.side(side_).CurrentDir; }

QString SideFxpPeer::siteAddress() const
{
    const QString known = form_.side(side_).SiteAddress;
    return known.isEmpty() ? ClientFxpPeer::siteAddress() : known;
}

bool SideFxpPeer::normalFxp() const { return form_.side(side_).NormalFxp != 0; }

bool SideFxpPeer::listsName(const QString& name) const
{
    const RemoteListModel* rows = form_.pane(side_).list->rows();
    for (int i = 0; i < rows->count(); ++i)
        if (rows->item(i).name == name)
            return true;
    return false;
}

QString SideFxpPeer::siteName() const { return form_.side(side_).siteName; }

void SideFxpPeer::log(const QString& text)
{
    form_.AddStatus(text, side_ == Side::Left ? clBlue : clGreen);
}
