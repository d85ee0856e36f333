#pragma once

#include "core/listing/ListingItem.h"
#include "core/Side.h"
#include "mainwindow/TreeSelection.h"
#include "platform/Color.h"

#include <QList>
#include <QString>
#include <vector>

class RemoteListing;
struct SideState;

// One row of the delete list as it is shown: the path and its kind's picture.
struct DeleteListRow {
    QString path;
    int kind = 0;
};

// What a remote delete needs of the main window: the side's list, tree and listing, the
// delete list it shows its work in, the stop request and the console.
class RemoteDeleterHost {
public:
    virtual ~RemoteDeleterHost() = default;

    virtual SideState& sideState(Side side) = 0;
    virtual const std::vector<ListingItem>& listedItems(Side side) = 0;   // the rows of the side's list
    virtual QList<int> selectedRows(Side side) = 0;
    virtual std::optional<TreeSelection> selectedFolder(Side side) = 0;
    virtual void removeTreeFolder(Side side, const QByteArray& rawPath) = 0;
    virtual RemoteListing& listing(Side side) = 0;
    virtual void console(const QString& text, TColor color) = 0;
    virtual void inform(const QString& text) = 0;   // a message box

    // The delete list (LVdelete).
    virtual void insertDeleteRows(int at, const QList<DeleteListRow>& rows) = 0;
    virtual void removeDeleteRow(int at) = 0;
    virtual void clearDeleteRows() = 0;

    virtual bool stopRequested() = 0;
    virtual void setStopRequested(bool on) = 0;
    virtual void stopAction() = 0;   // the stop buttons' clean-up
};
