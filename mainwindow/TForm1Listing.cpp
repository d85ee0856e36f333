/*
 * Passes list lines from the FTP clients, double clicks, Enter keys and refresh requests to the
 * RemoteListing of the side concerned, which does the actual work. Refreshes asked for by the user
 * first go through mayRefresh, while RefreshDirectory, which other code calls, goes ahead without
 * that test. The path history and the emptying of a list are handled here directly on the widgets.
 */
#include "mainwindow/TForm1.h"

#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/SideActions.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

// Remote listings and the directory cache: the left and right entry points over the side's
// RemoteListing.

void TForm1::RefreshDirectory(TFtpClient* connection, bool UseCache)
{
    // Only the left listing's own client selects the left side; any other pointer, null included,
    // means the right.
    const Side s = connection && connection == listing(Side::Left).client() ? Side::Left : Side::Right;
    listing(s).refresh(UseCache);
}

void TForm1::FtpClient1ListItem(const QByteArray& Listing)
{
    listing(Side::Left).engineLine(Listing);
}

void TForm1::FtpClient2ListItem(const QByteArray& Listing)
{
    listing(Side::Right).engineLine(Listing);
}

void TForm1::UpdateLeftPath()
{
    listing(Side::Left).updatePath();
}

void TForm1::UpdateRightPath()
{
    listing(Side::Right).updatePath();
}

void TForm1::AddPathHistory(QComboBox* pathBox, const QString& path)
{
    if (path.isEmpty())
        return;
    // Inserted without a search for duplicates, so a path visited twice is listed twice. With ten
    // entries the insert makes eleven, index 9 is removed, and the last entry moves up from index
    // 10 to 9.
    pathBox->insertItem(0, path);
    // The tenth entry goes, so the very first path ever added stays at the end.
    if (pathBox->count() > 10)
        pathBox->removeItem(9);
    pathBox->setCurrentIndex(0);
    pathBox->setEditText(path);
}

void TForm1::ClearListView(RemoteListView* list)
{
    list->rows()->clear();
    AutoSizeColumns(list);
}

void TForm1::ResetRemoteList(RemoteListView* list)
{
    ClearListView(list);
    // The list is left with just the parent row, so it still offers the way up.
    list->rows()->appendRows({ListingItem::parentRow()});
}

void TForm1::LlvDblClick()
{
    listing(Side::Left).doubleClick();
}

void TForm1::RlvDblClick()
{
    listing(Side::Right).doubleClick();
}

void TForm1::LLvKeyPress()
{
    listing(Side::Left).enterInList();
}

void TForm1::RlvKeyPress()
{
    listing(Side::Right).enterInList();
}

void TForm1::LcbKeyPress()
{
    listing(Side::Left).pathBoxEnter();
}

void TForm1::rcbKeyPress()
{
    listing(Side::Right).pathBoxEnter();
}

bool TForm1::RemoteDragAccepted(Side target, QObject* source) const
{
    if (!listingSideConnected(target))
        return false;
    const QueueDropRules::DragSource from = dragSourceOf(source);
    // A drop is taken only from the opposite pane. Other is ruled out first, so sourcePane is not
    // asked about a source that is no pane.
    return from != QueueDropRules::DragSource::Other && QueueDropRules::sourcePane(from) == other(target);
}

namespace {

// A refresh by the user waits while the side's connection is in use: a listing sent into a
// running transfer would take that transfer's replies.
bool mayRefresh(TForm1& form, Side s)
{
    const SideState& state = form.side(s);
    return form.listing(s).connected() && !state.SideBusy && !state.ListingInProgress;
}

}  // namespace

void TForm1::Refresh1Click()
{
    const Side s = ActiveSide();
    // While the side shows its local list, the command refreshes that one and needs no connection.
    if (pane(s).localList->isVisible()) {
        Refresh2Click();
        return;
    }
    // Asks for more than the two tool button handlers do: no transfer may run on the side and its
    // refresh action must be enabled.
    if (mayRefresh(*this, s) && !transferRunsOn(s) && sideActions(s).refresh->isEnabled())
        listing(s).refresh(false);
}

void TForm1::ToolButton7Click()
{
    if (mayRefresh(*this, Side::Left))
        listing(Side::Left).refresh(false);
}

void TForm1::ToolButton15Click()
{
    if (mayRefresh(*this, Side::Right))
        listing(Side::Right).refresh(false);
}

void TForm1::ClearCache1Click()
{
    listing(Side::Left).cache().clear();
    listing(Side::Right).cache().clear();
}

void TForm1::RemoveCacheFiles()
{
    for (Side s : bothSides) {
        // The capture is ended before the cache is emptied, so no listing is still being recorded
        // at that point. ClearCache1Click only empties the caches.
        listing(s).cache().endCapture(false);
        listing(s).cache().clear();
    }
}
