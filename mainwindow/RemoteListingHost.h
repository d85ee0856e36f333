#pragma once

#include "core/Side.h"
#include "platform/Color.h"

#include <QString>

class NamePatternList;
class RemoteListModel;
struct SideState;

// What a side's listing needs of the main window: the side's state and rows, the facts it
// decides by (a transfer runs on the side, the side shows itself connected, the cache is on),
// and the pane's show of a listing (wait cursor, refresh button, panels, path box, summary).
class RemoteListingHost {
public:
    virtual ~RemoteListingHost() = default;

    virtual SideState& sideState(Side side) = 0;
    virtual RemoteListModel& listedRows(Side side) = 0;
    virtual int firstSelectedRow(Side side) = 0;
    virtual void console(const QString& text, TColor color) = 0;
    virtual void warn(const QString& text) = 0;  // a message box
    virtual const NamePatternList& skipPatterns() = 0;
    virtual const NamePatternList& favoritePatterns() = 0;

    virtual bool transferRunsOn(Side side) = 0;
    virtual bool disconnectOffered(Side side) = 0;  // the side's Disconnect button is enabled
    virtual bool cachingFolders() = 0;              // "Cache Directories"

    virtual void setRefreshEnabled(Side side, bool on) = 0;
    virtual void setListWaiting(Side side, bool on) = 0;  // the wait cursor over the list
    // Locked: the list takes no input and keeps its keyboard focus until unlocked.
    virtual void setListLocked(Side side, bool locked) = 0;
    virtual void setProgressText(Side side, const QString& text) = 0;  // the side's status panel, painted now
    virtual void clearSummary(Side side) = 0;
    virtual void showListed(Side side) = 0;  // the summary and the sort after a listing
    virtual void autoSizeColumns(Side side) = 0;
    virtual void addPathHistory(Side side, const QString& path) = 0;
    virtual QString takePathBoxEntry(Side side) = 0;  // the path box's text, kept in its drop-down
    virtual void queueDoubleClickedFile(Side side) = 0;
    virtual void noteListKey() = 0;  // restarts the multi-select timer
};
