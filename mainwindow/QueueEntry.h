#pragma once

#include <QString>

// The six ways an entry can move. The values are stored in queue files, so they never change.
enum QueueDirection : int {
    qdFxpLeftToRight = 0,
    qdFxpRightToLeft = 1,
    qdUploadLeft = 2,
    qdDownloadLeft = 3,
    qdUploadRight = 4,
    qdDownloadRight = 5,
};

inline bool isValidQueueDirection(int value) { return value >= qdFxpLeftToRight && value <= qdDownloadRight; }
inline bool isSiteToSite(QueueDirection d) { return d == qdFxpLeftToRight || d == qdFxpRightToLeft; }
inline bool isUpload(QueueDirection d) { return d == qdUploadLeft || d == qdUploadRight; }
inline bool isDownload(QueueDirection d) { return d == qdDownloadLeft || d == qdDownloadRight; }

// The side whose connection the entry reads from (site-to-site, download) or writes to (upload).
// Site-to-site from the left and everything of the left site use the left connection first.
inline bool sourceIsLeft(QueueDirection d)
{
    return d == qdFxpLeftToRight || d == qdUploadLeft || d == qdDownloadLeft;
}

// Row images of a listing: what an entry's kind means.
enum QueueKind : int {
    qkParent = 0,
    qkFolder = 1,
    qkLink = 2,
    qkFile = 3,
};

// One row of the transfer queue. `kind` is the listing image of the queued item: only 3 is
// a file, every other value runs as a folder (a queued link is expanded like a folder).
struct QueueEntry {
    QString source;
    QString target;
    QString size;
    int kind = qkFile;
    QueueDirection direction = qdFxpLeftToRight;

    bool isFile() const { return kind == qkFile; }
    bool operator==(const QueueEntry&) const = default;
};
