#pragma once

#include "core/Side.h"

#include <QByteArray>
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

inline bool isValidQueueDirection(int value)
{
    return value >= qdFxpLeftToRight && value <= qdDownloadRight;
}
inline bool isSiteToSite(QueueDirection d)
{
    return d == qdFxpLeftToRight || d == qdFxpRightToLeft;
}
inline bool isUpload(QueueDirection d)
{
    return d == qdUploadLeft || d == qdUploadRight;
}
inline bool isDownload(QueueDirection d)
{
    return d == qdDownloadLeft || d == qdDownloadRight;
}
inline bool sourceIsRemote(QueueDirection d)
{
    return !isUpload(d);
}
inline bool targetIsRemote(QueueDirection d)
{
    return !isDownload(d);
}

// The side whose connection the entry reads from (site-to-site, download) or writes to (upload).
// Site-to-site from the left and everything of the left site use the left connection first.
inline Side sourceSide(QueueDirection d)
{
    return d == qdFxpLeftToRight || d == qdUploadLeft || d == qdDownloadLeft ? Side::Left : Side::Right;
}

// The directions that start on a side: its site sends to the other site, its site's file comes
// down, a local file goes up to it.
inline QueueDirection siteToSiteFrom(Side s)
{
    return s == Side::Left ? qdFxpLeftToRight : qdFxpRightToLeft;
}
inline QueueDirection downloadFrom(Side s)
{
    return s == Side::Left ? qdDownloadLeft : qdDownloadRight;
}
inline QueueDirection uploadTo(Side s)
{
    return s == Side::Left ? qdUploadLeft : qdUploadRight;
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
// A remote path is held as the server's bytes too, since a name that is not UTF-8 must go back
// exactly as it came; `source` and `target` are then its shown text. Local paths are text only.
struct QueueEntry {
    QueueEntry() = default;
    QueueEntry(QString source, QString target, QString size, int kind, QueueDirection direction)
        : source(std::move(source)), target(std::move(target)), size(std::move(size)), kind(kind), direction(direction)
    {}

    QString source;
    QString target;
    QString size;
    int kind = qkFile;
    QueueDirection direction = qdFxpLeftToRight;
    QByteArray sourceBytes;  // only where the bytes are not the text's UTF-8
    QByteArray targetBytes;

    bool isFile() const { return kind == qkFile; }
    // The path as it goes to the server.
    QByteArray sourceWire() const { return sourceBytes.isEmpty() ? source.toUtf8() : sourceBytes; }
    QByteArray targetWire() const { return targetBytes.isEmpty() ? target.toUtf8() : targetBytes; }
    void setRemoteSource(const QByteArray& bytes);
    void setRemoteTarget(const QByteArray& bytes);
    bool operator==(const QueueEntry&) const = default;
};
