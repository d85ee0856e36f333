#pragma once

#include "core/Side.h"

#include <QString>
#include <functional>
#include <vector>

class QAction;

// The menu and pop-up commands whose check marks, enabled or shown states the window reads or
// sets itself. They are found by their object names once, after the menus are built, and the
// code names them by what they do.
struct WindowActions {
    // ---- Options ----
    QAction* idleWhenDone = nullptr;          // Idle1 ("Transfer Complete")
    QAction* disconnectWhenDone = nullptr;    // Disconnect1
    QAction* overwriteExisting = nullptr;     // OverWrite1 ("File Exists")
    QAction* skipExisting = nullptr;          // Skip1
    QAction* nonRecursiveDelete = nullptr;    // NonRecursive1 ("Deleting")
    QAction* recursiveDelete = nullptr;       // Recursive1
    QAction* exactMatch = nullptr;            // ExactMatch1 ("Filter Duplicates")
    QAction* partialMatch = nullptr;          // PartialMatch1
    QAction* antiIdle = nullptr;              // AntiIdle1
    QAction* skipList = nullptr;              // SkipListEnabled1
    QAction* autoRefreshSeparator = nullptr;  // N26, shown with the two below
    QAction* autoRefresh = nullptr;           // AutoRefresh1
    QAction* dupeAfterRefresh = nullptr;      // DupeAfterRefresh1
    QAction* raceSeparator = nullptr;         // N31, shown with race
    QAction* race = nullptr;                  // Race1

    // ---- View ----
    QAction* sizeColumn = nullptr;       // Size1
    QAction* dateColumn = nullptr;       // Date1
    QAction* ownerColumn = nullptr;      // Owner1
    QAction* groupColumn = nullptr;      // group1
    QAction* attribColumn = nullptr;     // Attrib1
    QAction* leftTree = nullptr;         // LeftTree1
    QAction* rightTree = nullptr;        // RightTree1
    QAction* treesSideBySide = nullptr;  // Vertical1 ("Tree Options")
    QAction* treesStacked = nullptr;     // Horizontal1
    QAction* showStatus = nullptr;       // Status1
    QAction* showQueue = nullptr;        // Queue2
    QAction* lowerSideBySide = nullptr;  // VerticalLayout1 ("Status/Queue Options")
    QAction* lowerStacked = nullptr;     // HorizontalLayout1

    // ---- Directory and Help ----
    QAction* twoDayFilterMenu = nullptr;  // N2DayFilterDupes1
    QAction* cacheDirectories = nullptr;  // CacheDirectories1
    QAction* checkForUpdate = nullptr;    // Checkfornewerbeta1

    // ---- Pop-up of the remote lists and trees, grouped by what they need ----
    std::vector<QAction*> needBothSidesFree;  // the transfers: both sides connected and not busy
    std::vector<QAction*> needBothSides;      // the queueing: both sides connected
    std::vector<QAction*> needActiveSide;     // the file commands: the active side connected and not busy
    std::vector<QAction*> needSelection;      // ... and a row or a tree folder selected
    QAction* viewFile = nullptr;              // View1: only for a file
    QAction* deleteRemote = nullptr;          // Delete1: not while a delete runs

    // ---- Pop-up of the queue ----
    QAction* runQueue = nullptr;     // Transfer1
    QAction* editTarget = nullptr;   // ChangeTo1
    QAction* deleteEntry = nullptr;  // Delete2
    QAction* moveUp = nullptr;       // MoveUp1
    QAction* moveDown = nullptr;     // MoveDown1
    QAction* clearQueue = nullptr;   // ClearQueue1

    QAction* restore = nullptr;  // Restore1 of the tray icon's pop-up

    QAction* showTree(Side s) const { return s == Side::Left ? leftTree : rightTree; }

    // Looks every command up once; a name the menus do not hold is a fault of the program.
    static WindowActions find(const std::function<QAction*(const QString& name)>& byName);
};
