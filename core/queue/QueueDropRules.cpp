/*
 * Decides from the state of the two panes whether a drag is accepted and what its drop queues,
 * without changing anything itself.
 */
#include "core/queue/QueueDropRules.h"

namespace QueueDropRules {

bool acceptsDrag(const PaneState& p)
{
    if (p.leftShowsLocal && p.rightShowsLocal)
        return false;
    return (p.leftConnected && p.rightConnected) || p.leftShowsLocal || p.rightShowsLocal;
}

DropAction dropAction(DragSource source, const PaneState& p)
{
    switch (source) {
    case DragSource::LeftList: return p.rightShowsLocal ? DropAction::QueueDownload : DropAction::QueueSiteToSite;
    case DragSource::RightList: return p.leftShowsLocal ? DropAction::QueueDownload : DropAction::QueueSiteToSite;
    case DragSource::LeftTree:
    case DragSource::RightTree: return DropAction::QueueTreeFolder;
    // The file goes to the opposite pane's site, so without a connection there the drop queues
    // nothing.
    case DragSource::LeftLocalList: return p.rightConnected ? DropAction::QueueUpload : DropAction::None;
    case DragSource::RightLocalList: return p.leftConnected ? DropAction::QueueUpload : DropAction::None;
    case DragSource::Other: break;
    }
    return DropAction::None;
}

}
