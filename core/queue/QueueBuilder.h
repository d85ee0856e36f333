#pragma once

#include "core/queue/QueueEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QueueModel;

// What a queueing command queues. The numbers are the commands' old mode codes; 1 is unused.
enum class QueueMode {
    SiteToSite = 0,  // remote rows into the other side's current remote folder
    Download = 2,    // remote rows into the local folder the other pane shows
    Upload = 3,      // local rows to the other side's site
};

// Puts the items of a pane's list into the queue: the rules of the queueing commands, apart
// from the widgets that show the rows.
namespace QueueBuilder {

// One row of a remote list as the queue sees it.
struct RemoteRow {
    RemoteRow() = default;
    RemoteRow(QString name, int image, QString size, QByteArray rawName = {})
        : name(std::move(name)), image(image), size(std::move(size)), rawName(std::move(rawName))
    {}

    QString name;
    int image = qkFile;  // listing image: 1 folder, 2 link, 3 file
    QString size;        // size text as shown
    QByteArray rawName;  // the name's bytes as the server sent them; empty: the name's UTF-8

    QByteArray wireName() const { return rawName.isEmpty() ? name.toUtf8() : rawName; }
};

enum class RemoteMode {
    SiteToSite,  // into the other side's current remote folder
    Download,    // into the local folder the other pane shows
};

struct RemoteRequest {
    RemoteMode mode = RemoteMode::SiteToSite;
    Side from = Side::Left;  // the side whose list is queued
    QString sourceDir;       // the list's side current remote folder, with its trailing separator
    QString targetFolder;    // the other side's current remote folder, or the local folder with a separator
    // The skip-list test, made for site-to-site queueing only: true leaves the row out.
    std::function<bool(const RemoteRow&)> skip;
    // Transfer As: asked for each file's target name (the default is the row's name).
    std::function<QString(const QString& name)> askName;
};

// Appends one entry per row in list order and returns the indexes of the rows it queued, so
// the caller can mark them. Rows named "." or "..", rows already queued with the same source
// and target, and for downloads names that would leave the local folder, are left out.
QList<int> queueRemoteRows(QueueModel& queue, const QList<RemoteRow>& rows, const RemoteRequest& request);

// One row of a local folder list.
struct LocalRow {
    QString name;
    QString fullPath;
    bool isFolder = false;
    QString shownSize;  // the list's size column, whole kilobytes ("12 KB")
};

// Uploads: every row is queued, with no skip-list or duplicate test. A pane's local list uploads
// to the other side's site.
void queueLocalRows(QueueModel& queue, const QList<LocalRow>& rows, Side localList, const QString& targetDir);

// The size text of a local file: the kilobytes shown, times 1024, grouped; "0" when empty.
QString localSizeText(const QString& shownSize);

// A name from a server that can safely become a local file name: not "." or "..", and with no
// separator or NUL that would put it outside the chosen folder.
bool isSafeLocalName(const QString& name);

}
