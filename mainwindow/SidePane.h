#pragma once

#include "core/Side.h"

class QComboBox;
class QLabel;
class QTimer;
class QToolBar;
class QTreeWidget;
class QWidget;
class PaneSplitter;
class RemoteListView;

// The widgets of one site pane, created by the main window's layout and owned by Qt's
// parent chain. The object names are the component names the rest of the program uses
// (left / right): ToolBar1/ToolBar2, lcb/rcb, LTreeSplit/RTreeSplit, LTree/RTree, Llv/Rlv,
// LlocalList/RlocalList, Panel5/Panel6 (summary), Panel3/Panel4 (caption), LIdleTimer/RIdleTimer.
struct SidePane {
    QWidget* paneWidget = nullptr;  // the whole pane inside TopSplit
    QToolBar* toolBar = nullptr;
    QComboBox* pathBox = nullptr;
    PaneSplitter* treeSplit = nullptr;
    QTreeWidget* tree = nullptr;
    RemoteListView* list = nullptr;    // the remote list (rows: RemoteListModel of ListingItem)
    QTreeWidget* localList = nullptr;  // stands in the remote list's place, hidden at start
    QLabel* summaryPanel = nullptr;
    QLabel* captionPanel = nullptr;
    QTimer* idleTimer = nullptr;
};
