#pragma once

#include "core/queue/QueueBuilder.h"
#include "core/queue/QueueEntry.h"

#include <QList>
#include <QString>
#include <functional>

class QueueModel;

// What a folder entry at the head of the queue turns into: one entry per item of the folder,
// inserted right after the head so nested folders are worked depth first, and the folder to be
// made at the destination. The connections and lists are the runner's; this is the arithmetic.
namespace FolderExpansion {

// What a folder entry is expanded for, numbered as the runner has always numbered it.
enum class Mode { SiteToSite = 0, Download = 1, Upload = 2 };

struct RemotePlan {
    QString folderName;              // the last part of the expanded folder
    QList<QueueEntry> entries;       // in listing order, duplicates of queued entries left out
    QByteArray folderToMake;         // site-to-site: the MKD path
    QString localFolderToMake;       // download: the local folder
    QList<QByteArray> refusedNames;  // names with a separator or a line end: never queued
    QStringList skippedNames;        // left out by the skip list, as shown
};

// Site-to-site (download false) or download of the folder the source side now shows.
// `listedDir` is the source side's current folder after entering it, as the server's bytes;
// `destinationDir` the destination side's current folder (its separator style decides the target's).
RemotePlan planRemote(const QueueEntry& head, const QList<QueueBuilder::RemoteRow>& rows, bool download,
                      const QByteArray& listedDir, const QString& destinationDir,
                      const std::function<bool(const QueueBuilder::RemoteRow&)>& skip, const QueueModel& queue);

struct LocalRow {
    QString name;
    bool isFolder = false;
    bool isSymlink = false;
    QString shownSize;
};

struct UploadPlan {
    QString folderName;
    QByteArray folderToMake;  // the MKD path on the destination
    QList<QueueEntry> entries;
};

// Upload of a local folder: every row is queued, except links to folders, which could loop.
UploadPlan planUpload(const QueueEntry& head, const QList<LocalRow>& rows, const QString& destinationDir);

// The folder entry's made folder: its target with a separator + the folder's name.
QByteArray madeFolderPath(const QByteArray& headTarget, const QByteArray& folderName);

}
