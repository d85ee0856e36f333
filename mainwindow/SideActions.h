#pragma once

class QAction;

// The buttons of one side's toolbar. They are found once, when the toolbars are built from
// their table, so that the code names the command it means instead of spelling the left or
// right component name; the object names stay what they were.
struct SideActions {
    QAction* connect = nullptr;       // ToolButton1 / ToolButton9: the site drop-down
    QAction* disconnect = nullptr;    // ToolButton2 / ToolButton10
    QAction* abort = nullptr;         // ToolButton4 / ToolButton12
    QAction* stop = nullptr;          // ToolButton17 / ToolButton18: stops a transfer or a delete
    QAction* transfer = nullptr;      // ToolButton6 / ToolButton14: runs the queue
    QAction* refresh = nullptr;       // ToolButton7 / ToolButton15
    QAction* filterDupes = nullptr;   // ToolButton8 / ToolButton16
    QAction* twoDayFilter = nullptr;  // ToolButton21 / ToolButton22
    QAction* localView = nullptr;     // ToolButton25 / ToolButton26
};
