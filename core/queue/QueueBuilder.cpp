/*
 * Turns rows of a remote or local list into queue entries and appends them in one batch. Remote
 * rows pass through filters before an entry is kept, while local rows are all taken. Paths are
 * joined as plain text, so the folder texts must arrive with their trailing separator.
 */
#include "core/queue/QueueBuilder.h"

#include "core/queue/QueueModel.h"
#include "core/queue/TransferTexts.h"

#include <QSet>

namespace QueueBuilder {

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
        const bool file = row.image == qkFile;
        QueueEntry e;
        e.size = row.size;
        e.kind = row.image;
        e.direction = download ? downloadFrom(request.from) : siteToSiteFrom(request.from);
        e.setRemoteSource(request.sourceDir.toUtf8() + row.wireName());
        if (download) {
            e.target = request.targetFolder + row.name;
        } else if (!file) {
            // For the target folder /in/ a folder row gets /in/ itself as its target, while a file
            // a.txt gets /in/a.txt.
            e.setRemoteTarget(request.targetFolder.toUtf8());  // the folder in which it is to be made
        } else {
            QByteArray name = row.wireName();
            if (request.askName) {
                const QString answer = request.askName(row.name);
                // An empty or unchanged answer keeps the server's own bytes; only a new name is
                // sent as UTF-8.
                if (!answer.isEmpty() && answer != row.name)
                    name = answer.toUtf8();
            }
            e.setRemoteTarget(request.targetFolder.toUtf8() + name);
        }
        // The queue does not hold this batch until appendAll runs, so batch must catch a pair seen
        // earlier in the same list.
        if (!queue.NotInQueue(e.source, e.target) || batch.contains({e.source, e.target}))
            continue;
        batch.insert({e.source, e.target});
        added.append(e);
        queued.append(i);
    }
    queue.appendAll(added);
    return queued;
}

QString localSizeText(const QString& shownSize)
{
    if (shownSize.trimmed().isEmpty())
        return QStringLiteral("0");
    // "12 KB" gives 12 * 1024 = 12288, which is then grouped.
    return formatGrouped(sizeTextToBytes(shownSize) * 1024);
}

void queueLocalRows(QueueModel& queue, const QList<LocalRow>& rows, Side localList, const QString& targetDir)
{
    // The left local list uploads to the right site, giving qdUploadRight.
    const QueueDirection direction = uploadTo(other(localList));
    QList<QueueEntry> added;
    for (const LocalRow& row : rows) {
        if (row.isFolder) {
            QString source = row.fullPath;
            if (!source.endsWith(u'/'))
                source += u'/';
            added.append(QueueEntry{source, targetDir, localSizeText(row.shownSize), qkFolder, direction});
        } else {
            added.append(
                QueueEntry{row.fullPath, targetDir + row.name, localSizeText(row.shownSize), qkFile, direction});
        }
    }
    queue.appendAll(added);
}

}
