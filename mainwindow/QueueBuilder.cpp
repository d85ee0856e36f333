/*
 * Turns rows picked in a remote or local listing into queue entries with source, target, size,
 * kind and direction. Both queueing functions collect their entries in a local list and hand it to
 * the queue in a single appendAll after the loop. Paths are joined by plain concatenation, so the
 * folders passed in must already end with their separator.
 */
#include "mainwindow/QueueBuilder.h"

#include "mainwindow/QueueModel.h"
#include "mainwindow/TransferTexts.h"

#include <QSet>

namespace QueueBuilder {

// Only the exact names "." and ".." are refused, so "..a" passes; a slash, backslash or null
// character is refused anywhere, which keeps a download's target a single name below targetFolder.
bool isSafeLocalName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QChar(0));
}

QList<int> queueRemoteRows(QueueModel& queue, const QList<RemoteRow>& rows, const RemoteRequest& request)
{
    const bool download = request.mode == RemoteMode::Download;
    QList<int> queued;
    QList<QueueEntry> added;
    QSet<QPair<QString, QString>> batch;  // a list may name the same item twice
    for (int i = 0; i < rows.size(); ++i) {
        const RemoteRow& row = rows[i];
        if (row.name == u"." || row.name == u"..")
            continue;
        if (download && !isSafeLocalName(row.name))
            continue;
        if (!download && request.skip && request.skip(row))
            continue;
        // Links count as folders here, so a site-to-site link gets the bare targetFolder as its
        // target.
        const bool file = row.image == qkFile;
        QString target;
        if (download) {
            target = request.targetFolder + row.name;
        } else if (!file) {
            target = request.targetFolder;  // the folder in which it is to be made
        } else {
            QString name = row.name;
            if (request.askName) {
                const QString answer = request.askName(row.name);
                // An empty answer keeps the row's own name.
                if (!answer.isEmpty())
                    name = answer;
            }
            target = request.targetFolder + name;
        }
        const QString source = request.sourceDir + row.name;
        // The queue does not hold this call's entries until the loop ends, so NotInQueue cannot
        // see them; batch catches those repeats.
        if (!queue.NotInQueue(source, target) || batch.contains({source, target}))
            continue;
        batch.insert({source, target});
        QueueDirection direction;
        if (download)
            direction = request.fromLeft ? qdDownloadLeft : qdDownloadRight;
        else
            direction = request.fromLeft ? qdFxpLeftToRight : qdFxpRightToLeft;
        added.append(QueueEntry{source, target, row.size, row.image, direction});
        // The result holds indexes into rows, not queue positions.
        queued.append(i);
    }
    queue.appendAll(added);
    return queued;
}

QString localSizeText(const QString& shownSize)
{
    if (shownSize.trimmed().isEmpty())
        return QStringLiteral("0");
    // If sizeTextToBytes yields 12, the text is 12 * 1024 = 12288 in grouped form.
    return formatGrouped(sizeTextToBytes(shownSize) * 1024);
}

void queueLocalRows(QueueModel& queue, const QList<LocalRow>& rows, bool fromLeftLocal, const QString& targetDir)
{
    // Upload directions name the receiving site's side, hence the opposite of the local pane.
    const QueueDirection direction = fromLeftLocal ? qdUploadRight : qdUploadLeft;
    QList<QueueEntry> added;
    for (const LocalRow& row : rows) {
        if (row.isFolder) {
            QString source = row.fullPath;
            if (!source.endsWith(u'/'))
                source += u'/';
            added.append(QueueEntry{source, targetDir, localSizeText(row.shownSize), qkFolder, direction});
        } else {
            added.append(QueueEntry{row.fullPath, targetDir + row.name, localSizeText(row.shownSize), qkFile, direction});
        }
    }
    queue.appendAll(added);
}

}
