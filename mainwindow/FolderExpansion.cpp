/*
 * Works out what a queued folder turns into once its contents are listed: the folder to make and
 * one queue entry per accepted row. planRemote() serves downloads and server-to-server transfers,
 * planUpload() local folders. Both just compute a plan; the queue is read for duplicates in
 * planRemote() and never changed here.
 */
#include "mainwindow/FolderExpansion.h"

#include "mainwindow/QueueModel.h"
#include "mainwindow/TextUtils.h"

#include <QSet>

namespace FolderExpansion {

namespace {

// Servers that show folders with "\" get "\" between folder and file names.
QString separatorFor(const QString& destinationDir)
{
    // One "/" anywhere decides for "/"; a path without any, even an empty one, gives "\".
    return destinationDir.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
}

}

QString madeFolderPath(const QString& headTarget, const QString& folderName)
{
    return IncludeTrailingSlash(headTarget) + folderName;
}

RemotePlan planRemote(const QueueEntry& head, const QList<QueueBuilder::RemoteRow>& rows, bool download,
                      const QString& listedDir, const QString& destinationDir,
                      const std::function<bool(const QueueBuilder::RemoteRow&)>& skip, const QueueModel& queue)
{
    RemotePlan plan;
    plan.folderName = LastPathPart(listedDir);
    const QString base = IncludeTrailingSlash(head.target);
    const QString separator = separatorFor(destinationDir);
    // The side comes from the queued folder, the kind of transfer from the download flag.
    const bool fromLeft = sourceIsLeft(head.direction);
    const QueueDirection direction = download ? (fromLeft ? qdDownloadLeft : qdDownloadRight)
                                              : (fromLeft ? qdFxpLeftToRight : qdFxpRightToLeft);
    QSet<QPair<QString, QString>> planned;
    // Every row counts; the parent row is known by its name, wherever a sort put it.
    for (const QueueBuilder::RemoteRow& row : rows) {
        if (row.name == u"." || row.name == u"..")
            continue;
        // Only a download turns server names into local file names, so only there must they pass
        // this check; a row that fails is left out.
        if (download && !QueueBuilder::isSafeLocalName(row.name))
            continue;
        if (skip && skip(row))
            continue;
        const bool file = row.image == qkFile;
        QString target;
        // In a download the head's target is already the new folder itself. Otherwise, with target
        // "/in/" and folder "docs", the file a.txt goes to "/in/docs/a.txt", while the subfolder
        // "sub" gets "/in/docs" and its own name is added when it is expanded in turn.
        if (download)
            target = base + row.name;
        else if (file)
            target = base + plan.folderName + separator + row.name;
        else
            target = base + plan.folderName;  // the folder in which the subfolder is made
        // The name is joined directly, so listedDir must end with its separator.
        QueueEntry e{listedDir + row.name, target, row.size, row.image, direction};
        // The queue does not hold this plan's entries yet, so a row listed twice is caught by the
        // planned set.
        if (!queue.NotInQueue(e.source, e.target) || planned.contains({e.source, e.target}))
            continue;
        planned.insert({e.source, e.target});
        plan.entries.append(e);
    }
    plan.folderToMake = download ? head.target : madeFolderPath(head.target, plan.folderName);
    return plan;
}

UploadPlan planUpload(const QueueEntry& head, const QList<LocalRow>& rows, const QString& destinationDir)
{
    UploadPlan plan;
    plan.folderName = LastPathPart(head.source);
    plan.folderToMake = madeFolderPath(head.target, plan.folderName);
    const QString source = IncludeTrailingSlash(head.source);
    const QString separator = separatorFor(destinationDir);
    for (const LocalRow& row : rows) {
        if (row.name == u"." || row.name == u"..")
            continue;
        // A linked folder could lead back to one of its parents and expand without end. Links to
        // files stay in.
        if (row.isFolder && row.isSymlink)
            continue;
        // As in planRemote(), a folder's target is the folder it will be made in, a file's target
        // its full path.
        if (row.isFolder)
            plan.entries.append(QueueEntry{source + row.name, plan.folderToMake, row.shownSize, qkFolder, head.direction});
        else
            plan.entries.append(QueueEntry{source + row.name, plan.folderToMake + separator + row.name, row.shownSize,
                                           qkFile, head.direction});
    }
    return plan;
}

}
