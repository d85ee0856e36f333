#pragma once

#include "core/queue/QueueEntry.h"

#include <QString>

// The queue runner's decisions about one head entry, apart from any connection or widget.
namespace runner {

enum class Work { FxpFile, FxpFolder, DownloadFile, DownloadFolder, UploadFile, UploadFolder, Unknown };
Work workFor(const QueueEntry& entry);

// The connections an entry needs: site-to-site both, an upload or download its own site's.
struct SidesUsed {
    bool left = false;
    bool right = false;
    bool uses(Side s) const { return s == Side::Left ? left : right; }
};
SidesUsed sidesUsed(QueueDirection direction);

// How one site-to-site file ended.
enum class FileOutcome {
    Transferred,  // both servers reported completion
    Skipped,      // the target exists, or a folder change failed
    Failed,       // a server refused PASV, PORT, STOR or RETR, or reported a failed transfer
    Stopped,      // a connection was lost, "TYPE I" was refused, a read failed or the run was stopped
};

// The entry leaves the queue only when its own file was done, skipped or failed; a stop of
// the queue keeps it at the head, so nothing queued is lost and a reconnect resumes it.
inline bool removesEntry(FileOutcome o)
{
    return o != FileOutcome::Stopped;
}
inline bool stopsQueue(FileOutcome o)
{
    return o == FileOutcome::Stopped;
}

// The clean-up of an empty destination folder made by the last site-to-site expansion. At a
// folder entry a folder inside the made one keeps it; at the end of a run headTarget is empty.
struct CleanUpState {
    QByteArray folder;  // as sent to the server
    Side folderSide = Side::Left;
    int fileCount = 0;
};
bool cleanUpApplies(const CleanUpState& state, bool cleanUpSetting, const QByteArray& headTarget, bool atFolderEntry);

}
