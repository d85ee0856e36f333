#pragma once

// Where a drag onto the queue (or onto a remote list) may land and what the drop queues.
namespace QueueDropRules {

enum class DragSource { LeftList, RightList, LeftTree, RightTree, LeftLocalList, RightLocalList, Other };

// Whether a drag comes from one of the left pane's widgets (Other comes from neither pane).
inline bool fromLeftPane(DragSource s)
{
    return s == DragSource::LeftList || s == DragSource::LeftTree || s == DragSource::LeftLocalList;
}

struct PaneState {
    bool leftShowsLocal = false;
    bool rightShowsLocal = false;
    bool leftConnected = false;
    bool rightConnected = false;
};

enum class DropAction { None, QueueSiteToSite, QueueDownload, QueueTreeFolder, QueueUpload };

// Accepted when both connections are open or one pane shows its local list, never when both do.
bool acceptsDrag(const PaneState& panes);

DropAction dropAction(DragSource source, const PaneState& panes);

// A drop onto a remote list (not onto the queue) starts the run when "On DragDrop" is 1.
inline bool dropStartsRun(bool droppedOnRemoteList, int onDragDropSetting)
{
    return droppedOnRemoteList && onDragDropSetting == 1;
}

}
