/*
 * Turns the rows of one folder into queue entries plus the path of the folder to make at the
 * destination, without changing the queue itself. The remote plan filters names, applies the skip
 * test and drops duplicates; the upload plan works from local rows. In both, a subfolder entry's
 * remote target is the folder it will be made in, because its own later expansion appends its
 * name.
 */
#include "core/queue/FolderExpansion.h"

#include "core/TextUtils.h"
#include "core/commands/DeletePlan.h"
#include "core/listing/ListingItem.h"
#include "core/queue/QueueModel.h"

#include <QSet>

namespace FolderExpansion {

namespace {

// Servers that show folders with "\" get "\" between folder and file names.
QByteArray separatorFor(const QString& destinationDir)
{
    // A path with no slash at all, an empty one included, gets the backslash.
    return destinationDir.contains(u'/') ? QByteArrayLiteral("/") : QByteArrayLiteral("\\");
}

}

QByteArray madeFolderPath(const QByteArray& headTarget, const QByteArray& folderName)
{
    return IncludeTrailingSlash(headTarget) + folderName;
}

RemotePlan planRemote(const QueueEntry& head, const QList<QueueBuilder::RemoteRow>& rows, bool download,
                      const QByteArray& listedDir, const QString& destinationDir,
                      const std::function<bool(const QueueBuilder::RemoteRow&)>& skip, const QueueModel& queue)
{
    RemotePlan plan;
    const QByteArray folderName = LastPathPart(listedDir);
    plan.folderName = decodeServerText(folderName);
    const QByteArray base = IncludeTrailingSlash(head.targetWire());
    const QByteArray separator = separatorFor(destinationDir);
    const Side from = sourceSide(head.direction);
    const QueueDirection direction = download ? downloadFrom(from) : siteToSiteFrom(from);
    const QByteArray sourceDir = IncludeTrailingSlash(listedDir);
    // The queue does not hold this plan's entries yet, so repeats within the listing itself need
    // their own set.
    QSet<QPair<QString, QString>> planned;
    // Every row counts; the parent row is known by its name, wherever a sort put it.
    for (const QueueBuilder::RemoteRow& row : rows) {
        const QByteArray name = row.wireName();
        const deleteplan::ChildName verdict = deleteplan::classifyChildName(name);
        if (verdict == deleteplan::ChildName::Ignore)
            continue;
        // A name with a separator would put the copy outside the folder on either side.
        if (verdict == deleteplan::ChildName::Refuse || (download && !QueueBuilder::isSafeLocalName(row.name))) {
            plan.refusedNames.append(name);
            continue;
        }
        // An empty skip function means no skip list. Refused names never get this far, so they are
        // reported as refused even if the list would match them.
        if (skip && skip(row)) {
            plan.skippedNames.append(row.name);
            continue;
        }
        const bool file = row.image == qkFile;
        QueueEntry e;
        e.size = row.size;
        e.kind = row.image;
        e.direction = direction;
        e.setRemoteSource(sourceDir + name);
        // Site to site, with head target /dst and listed folder /src/photos, the file a.jpg goes
        // to /dst/photos/a.jpg, while the subfolder raw gets /dst/photos and adds raw when
        // expanded. A download target always includes the row's own name, for folders too.
        if (download)
            e.target = IncludeTrailingSlash(head.target) + row.name;
        else if (file)
            e.setRemoteTarget(base + folderName + separator + name);
        else
            e.setRemoteTarget(base + folderName);  // the folder in which the subfolder is made
        // Source and target together identify an entry, so the same source may be queued again for
        // a different target.
        if (!queue.NotInQueue(e.source, e.target) || planned.contains({e.source, e.target}))
            continue;
        planned.insert({e.source, e.target});
        plan.entries.append(e);
    }
    // A download head's target already names the local folder itself, so nothing is appended; a
    // site-to-site target names the parent.
    if (download)
        plan.localFolderToMake = head.target;
    else
        plan.folderToMake = madeFolderPath(head.targetWire(), folderName);
    return plan;
}

UploadPlan planUpload(const QueueEntry& head, const QList<LocalRow>& rows, const QString& destinationDir)
{
    UploadPlan plan;
    plan.folderName = LastPathPart(head.source);
    // The local name is sent as UTF-8 bytes, the same encoding the file names below get.
    plan.folderToMake = madeFolderPath(head.targetWire(), plan.folderName.toUtf8());
    const QString source = IncludeTrailingSlash(head.source);
    const QByteArray separator = separatorFor(destinationDir);
    for (const LocalRow& row : rows) {
        if (row.name == u"." || row.name == u"..")
            continue;
        // Links to files pass this test and are queued as files.
        if (row.isFolder && row.isSymlink)
            continue;
        QueueEntry e;
        e.source = source + row.name;
        e.size = row.shownSize;
        e.kind = row.isFolder ? qkFolder : qkFile;
        e.direction = head.direction;
        // With /dst/photos to be made, a.jpg is sent to /dst/photos/a.jpg, but a subfolder keeps
        // /dst/photos; adding its name here would double it when that entry is expanded through
        // madeFolderPath.
        e.setRemoteTarget(row.isFolder ? plan.folderToMake : plan.folderToMake + separator + row.name.toUtf8());
        plan.entries.append(e);
    }
    return plan;
}

}
