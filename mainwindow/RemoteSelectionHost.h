#pragma once

#include "core/Side.h"
#include "core/listing/ListingItem.h"
#include "mainwindow/TreeSelection.h"
#include "platform/Color.h"

#include <QList>
#include <QString>
#include <vector>

class RemoteListing;
struct SideState;

// What a command on a side's chosen files (a chmod, a delete) needs of the main window: the
// side's state, its list and the list's selection, its tree's selected folder, its listing
// (connection and refresh) and the console.
class RemoteSelectionHost {
public:
    virtual ~RemoteSelectionHost() = default;

    virtual SideState& sideState(Side side) = 0;
    virtual const std::vector<ListingItem>& listedItems(Side side) = 0;  // the rows of the side's list
    virtual QList<int> selectedRows(Side side) = 0;
    virtual std::optional<TreeSelection> selectedFolder(Side side) = 0;
    virtual RemoteListing& listing(Side side) = 0;
    virtual void console(const QString& text, TColor color) = 0;
};
