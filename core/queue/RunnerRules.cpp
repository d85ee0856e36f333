/*
 * Maps a queue entry's direction and file-or-folder kind to the work and connections it needs, and
 * decides when a made destination folder may be cleaned up.
 */
#include "core/queue/RunnerRules.h"

namespace runner {

Work workFor(const QueueEntry& entry)
{
    const bool file = entry.isFile();
    switch (entry.direction) {
    case qdFxpLeftToRight:
    case qdFxpRightToLeft: return file ? Work::FxpFile : Work::FxpFolder;
    case qdDownloadLeft:
    case qdDownloadRight: return file ? Work::DownloadFile : Work::DownloadFolder;
    case qdUploadLeft:
    case qdUploadRight: return file ? Work::UploadFile : Work::UploadFolder;
    }
    return Work::Unknown;
}

SidesUsed sidesUsed(QueueDirection direction)
{
    switch (direction) {
    case qdFxpLeftToRight:
    case qdFxpRightToLeft: return {true, true};
    case qdUploadLeft:
    case qdDownloadLeft: return {true, false};
    case qdUploadRight:
    case qdDownloadRight: return {false, true};
    }
    return {};
}

bool cleanUpApplies(const CleanUpState& state, bool cleanUpSetting, const QByteArray& headTarget, bool atFolderEntry)
{
    if (!cleanUpSetting || state.fileCount != 0 || state.folder.isEmpty())
        return false;
    // The test is a plain byte search: with "/a/b" made, a head target "/a/b/c" keeps it, while
    // "/a/x" lets it go. Away from a folder entry, headTarget isn't consulted.
    return !atFolderEntry || !headTarget.contains(state.folder);
}

}
