/*
 * Deletes remote files and folders by working off a queue of rows that is mirrored in the host's
 * delete list. run first fills the queue from the list selection or the tree's folder, then hands
 * it to the non-recursive or the recursive walk. Both judge a command by the client's last reply,
 * because refusals thrown as FTPException are swallowed. The recursive walk enters a folder, puts
 * its children in front of it, deletes the files and comes back to the folder once its subfolders
 * are gone. The stop request is shared with the host, and a 5xx reply in the recursive walk raises
 * it too.
 */
#include "mainwindow/RemoteDeleter.h"

#include "core/SideState.h"
#include "core/TextUtils.h"
#include "core/commands/DeletePlan.h"
#include "engine/Exceptions.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteDeleterHost.h"
#include "mainwindow/RemoteListing.h"

using deleteplan::ChildName;

namespace {

bool removedItself(int kind)
{
    // Files, and links: a link is deleted itself and never followed into its target.
    return kind == ListingKind::File || kind == ListingKind::Link;
}

template <typename Rows>
QList<DeleteListRow> shown(const Rows& rows)
{
    QList<DeleteListRow> out;
    out.reserve(qsizetype(rows.size()));
    for (const auto& row : rows)
        out.append({decodeServerText(row.path), row.kind});
    return out;
}

}  // namespace

RemoteDeleter::RemoteDeleter(RemoteDeleterHost& host, Side side)
    : host_(host), side_(side), client_(*host.listing(side).client())
{}

// ---- The delete list ------------------------------------------------------------------------

void RemoteDeleter::insertFront(const std::vector<Row>& rows)
{
    // rows_ and the host's list must stay index for index the same, since removeAt uses one index
    // for both. Every change to rows_ therefore goes through these four helpers.
    rows_.insert(rows_.begin(), rows.begin(), rows.end());
    host_.insertDeleteRows(0, shown(rows));
}

void RemoteDeleter::append(const Row& row)
{
    // The host is told before push_back, while rows_.size() is still the index the new row will
    // get.
    host_.insertDeleteRows(int(rows_.size()), shown(std::vector<Row>{row}));
    rows_.push_back(row);
}

void RemoteDeleter::removeAt(size_t i)
{
    rows_.erase(rows_.begin() + qsizetype(i));
    host_.removeDeleteRow(int(i));
}

void RemoteDeleter::clearRows()
{
    rows_.clear();
    host_.clearDeleteRows();
}

void RemoteDeleter::refuseName(const QByteArray& folder, const QByteArray& name)
{
    // A refused name counts as a failure although no command was sent for it.
    ++failures_;
    host_.console(QStringLiteral("Delete: unsafe name not deleted: ") + decodeServerText(folder) + QStringLiteral(" [")
                      + decodeServerText(name) + QStringLiteral("]"),
                  clRed);
}

// ---- Commands -------------------------------------------------------------------------------

bool RemoteDeleter::lastReplyOk() const
{
    return client_.ReplyNumber >= 200 && client_.ReplyNumber <= 299;
}

bool RemoteDeleter::lastReplyIs5xx() const
{
    return client_.LastReply.startsWith('5');
}

bool RemoteDeleter::deleteFile(const QByteArray& path)
{
    try {
        client_.DeleteFile(path);
    } catch (const FTPException&) {
        // an unhandled refusal is a failure like a handled one
    }
    // The reply number decides, whether DeleteFile returned or threw, so both ways of refusing are
    // counted once.
    const bool ok = lastReplyOk();
    if (!ok)
        ++failures_;
    return ok;
}

bool RemoteDeleter::removeFolder(const QByteArray& path)
{
    // A folder is never removed while the connection stands in it.
    if (deleteplan::samePath(host_.listing(side_).currentDirBytes(), path))
        client_.SendCommand("CDUP");
    try {
        client_.RemoveDirectory(path);
    } catch (const FTPException&) {
    }
    const bool ok = lastReplyOk();
    if (!ok) {
        ++failures_;
        return false;
    }
    // The tree loses the folder only after a 2xx reply, so a folder the server kept stays visible.
    host_.removeTreeFolder(side_, path);
    return true;
}

QByteArray RemoteDeleter::currentFolder()
{
    // Asks a second time when the first answer is empty or refused; an empty result tells the
    // caller that the folder is unknown.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QByteArray folder;
        try {
            folder = client_.CurrentDirectory();
        } catch (const FTPException&) {
        }
        if (!folder.isEmpty())
            return IncludeTrailingSlash(folder);
    }
    return {};
}

bool RemoteDeleter::enterFolder(const QByteArray& path)
{
    // The delete lists the folder itself, fresh from the server: a cached listing could show
    // files already gone, and a failed CWD must never leave the old folder's rows in the pane.
    SideState& state = host_.sideState(side_);
    // The flag covers just this directory change; the listing is done by the explicit refresh
    // below, whose result can be checked.
    state.SuppressCwdRefresh = true;
    try {
        client_.ChangeDirectory(path);
    } catch (const FTPException&) {
    }
    state.SuppressCwdRefresh = false;
    if (!lastReplyOk())
        return false;
    RemoteListing& listing = host_.listing(side_);
    if (!listing.refresh(false) || !listing.lastListingComplete())
        return false;
    // A successful CWD and a complete listing are not enough: the listing must also name the
    // requested folder, or its rows would be joined to the wrong path.
    return deleteplan::samePath(listing.currentDirBytes(), path);
}

std::vector<RemoteDeleter::Row> RemoteDeleter::listedChildren(const QByteArray& folder)
{
    std::vector<Row> rows;
    for (const ListingItem& item : host_.listedItems(side_)) {
        if (item.isParentRow())
            continue;
        // Ignored names vanish silently, while refused ones are logged and counted; neither yields
        // a row.
        switch (deleteplan::classifyChildName(item.rawName)) {
        case ChildName::Take: rows.push_back({deleteplan::childPath(folder, item.rawName), item.kind}); break;
        case ChildName::Ignore: break;
        case ChildName::Refuse: refuseName(folder, item.rawName); break;
        }
    }
    return rows;
}

// ---- Collecting -----------------------------------------------------------------------------

bool RemoteDeleter::collectFromList(QByteArray& startFolder)
{
    const QByteArray folder = currentFolder();
    if (folder.isEmpty()) {
        host_.inform(QStringLiteral("Unable to determine Current directory"));
        return false;
    }
    // The selected names belong to the folder the list shows; in any other folder they could
    // name other files.
    if (!deleteplan::samePath(folder, host_.listing(side_).currentDirBytes())) {
        host_.console(QStringLiteral("Delete: the server is in ") + decodeServerText(folder)
                          + QStringLiteral(", not in the listed folder; nothing deleted"),
                      clRed);
        return false;
    }
    // Set only after both checks have passed, because run returns to this folder when the delete
    // is done.
    startFolder = folder;
    const std::vector<ListingItem>& listed = host_.listedItems(side_);
    for (int row : host_.selectedRows(side_)) {
        const ListingItem& item = listed[size_t(row)];
        if (item.isParentRow())
            continue;
        if (deleteplan::classifyChildName(item.rawName) != ChildName::Take) {
            refuseName(folder, item.rawName);
            continue;
        }
        append({deleteplan::childPath(folder, item.rawName), item.kind});
    }
    return true;
}

bool RemoteDeleter::collectFromTree(QByteArray& startFolder)
{
    const std::optional<TreeSelection> folder = host_.selectedFolder(side_);
    // No folder chosen, or the whole server: nothing to delete from the tree.
    if (!folder || folder->root)
        return false;
    // The parent is the folder to return to, as the chosen folder itself is about to be deleted.
    const QByteArray path = folder->rawPath;
    startFolder = folder->rawParentPath;
    if (!enterFolder(path)) {
        host_.console(
            QStringLiteral("Delete: unable to enter ") + decodeServerText(path) + QStringLiteral("; nothing deleted"),
            clRed);
        return false;
    }
    for (const Row& row : listedChildren(IncludeTrailingSlash(path)))
        append(row);
    append({path, ListingKind::Folder});
    return true;
}

// ---- Working off ----------------------------------------------------------------------------

RemoteDeleter::End RemoteDeleter::stop()
{
    host_.stopAction();
    return End::Stopped;
}

RemoteDeleter::End RemoteDeleter::nonRecursive()
{
    while (!rows_.empty()) {
        const size_t i = rows_.size() - 1;
        // A copy, because the row is erased below.
        const Row row = rows_[i];
        if (removedItself(row.kind)) {
            if (host_.stopRequested())
                return stop();
            deleteFile(row.path);
        } else {
            removeFolder(row.path);
        }
        // The row goes whether or not the command succeeded, so the loop ends even when every
        // delete is refused; failures_ keeps the count.
        removeAt(i);
    }
    return End::Done;
}

bool RemoteDeleter::filePass()
{
    // Walks backwards so that removing row i leaves the indices still to be visited unchanged. The
    // test i-- > 0 also copes with an empty queue, where an unsigned i must not start at size - 1.
    for (size_t i = rows_.size(); i-- > 0;) {
        if (!removedItself(rows_[i].kind))
            continue;
        if (host_.stopRequested())
            return false;
        deleteFile(rows_[i].path);
        // A permanent refusal raises the stop request, which the check above sees at the next
        // file.
        if (lastReplyIs5xx())
            host_.setStopRequested(true);
        removeAt(i);
    }
    return true;
}

RemoteDeleter::End RemoteDeleter::recursive()
{
    // Example: for /a holding folder b and file x, the queue [/a] becomes [/a/b, /a/x, /a]. The
    // file pass deletes /a/x, and the next round takes /a/b, finds it empty and removes it. Then
    // /a is entered again, adds no rows this time and is removed.
    while (!rows_.empty()) {
        if (host_.stopRequested() || !filePass())
            return stop();
        if (rows_.empty())
            break;
        // The file pass has taken out files and links, so the front row is a folder. It is copied
        // because insertFront and removeAt change the queue while the path is still needed.
        const QByteArray folder = rows_.front().path;
        if (!enterFolder(folder)) {
            // Never build rows from a listing that is not of this folder: stop here.
            ++failures_;
            host_.console(QStringLiteral("Delete: unable to enter ") + decodeServerText(folder), clRed);
            host_.setStopRequested(true);
            return stop();
        }
        size_t inserted = 0;
        // On a second visit nothing is inserted, so entries that could not be deleted are not
        // queued again and the folder goes on to its own removal.
        if (!expanded_.contains(folder)) {
            expanded_.insert(folder);
            const std::vector<Row> children = listedChildren(IncludeTrailingSlash(folder));
            inserted = children.size();
            insertFront(children);
        }
        if (!filePass())
            return stop();
        if (inserted > 0)
            continue;  // its subfolders first; the folder comes back when they are gone
        removeFolder(folder);
        if (lastReplyIs5xx())
            host_.setStopRequested(true);
        // Returning here leaves a folder refused with a 5xx in rows_, as its row is removed only
        // below.
        if (host_.stopRequested())
            return stop();
        // The folder is still at index 0: nothing was inserted in this round, and the file pass
        // removes no folders.
        removeAt(0);
    }
    return End::Done;
}

RemoteDeleter::End RemoteDeleter::run(bool fromList, bool nonRecursiveMethod)
{
    clearRows();
    QByteArray startFolder;
    const bool collected = fromList ? collectFromList(startFolder) : collectFromTree(startFolder);
    if (!collected)
        return End::Refused;
    // Collecting can succeed with an empty queue, for example when every selected name was
    // refused. The result is then Done, and failures() tells the difference.
    const End end = nonRecursiveMethod ? nonRecursive() : recursive();
    if (end == End::Done) {
        // Back to where the delete started; the change lists it.
        if (!startFolder.isEmpty())
            client_.ChangeDirectory(startFolder);
    }
    return end;
}
