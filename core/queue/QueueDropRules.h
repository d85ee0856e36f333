#pragma once

#include "core/Side.h"

// Where a drag onto the queue (or onto a remote list) may land and what the drop queues.
namespace QueueDropRules {

enum class DragSource { LeftList, RightList, LeftTree, RightTree, LeftLocalList, RightLocalList, Other };

// The pane whose widget a drag comes from. Other comes from neither pane: callers that care test
// for it first.
inline Side sourcePane(DragSource s)
{
    const bool left = s == DragSource::LeftList || s == DragSource::LeftTree || s == DragSource::LeftLocalList;
    return left ? Side::Left : Side::Right;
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
