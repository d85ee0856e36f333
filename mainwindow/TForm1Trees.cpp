/*
 * Ties each pane's folder tree to its listing and turns clicks, drags and drops on the tree into
 * directory changes and queue entries. During a listing the entries are handed to the FolderTree,
 * and when it ends the tree is sorted and the current folder selected. Paths sent to the server or
 * stored in the queue are built as raw bytes, while the decoded text serves for comparison and
 * display. Methods that take a tree widget first work out the side it belongs to.
 */
#include "mainwindow/TForm1.h"
#include "platform/gui/ColorPaint.h"

#include "core/TextUtils.h"
#include "core/listing/ListingItem.h"
#include "core/queue/QueueModel.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/FolderTree.h"
#include "mainwindow/FolderTreeView.h"
#include "mainwindow/RemoteListing.h"
#include "platform/ExceptionGuard.h"

#include <QComboBox>
#include <QTreeWidget>

// The remote panes' folder trees: the left and right entry points over the side's FolderTree.

void TForm1::setUpFolderTrees()
{
    for (Side s : bothSides) {
        auto* tree = new FolderTree(pane(s).tree);
        // The callbacks below keep this plain pointer, so the tree object has to live as long as
        // the listing and the view that call them.
        folderTrees_[sideIndex(s)] = tree;
        // An image number past the end of the list gives an empty icon instead of reading outside
        // it.
        tree->iconOf = [this](int image) { return image < ImageList1().size() ? ImageList1()[image] : QIcon(); };
        // Skip is tested before favorite, so a name that matches both lists is marked as skipped.
        tree->markOf = [this](const QString& name) {
            if (MatchesSkipList(name, 1, QStringLiteral("1"), false))
                return ListingMark::Skip;
            return MatchesFavoriteList(name) ? ListingMark::Favorite : ListingMark::Plain;
        };
        // The settings are read at each call, so new colours apply without rebuilding the tree.
        // With skipping switched off, a skipped name gets an invalid QColor, which carries no
        // colour.
        tree->markColor = [](int mark) {
            const Settings& st = settings();
            if (mark == ListingMark::Skip)
                return st.skip ? platform::toQColor(st.skipColor) : QColor();
            return platform::toQColor(st.fColor);
        };
        RemoteListing& l = listing(s);
        l.onEntry = [this, s, tree](const ParsedListingLine& line) {
            tree->queueListingTreeNode(tree->CurrentFolderNode(), side(s).CurrentDir, line.item.mark,
                                       line.fullAttributes, line.item.name, line.item.rawName);
        };
        // Takes the folder both as text and as the bytes held by the listing, so that the path's
        // nodes can be given both forms.
        l.onPathUpdated = [this, s, tree] {
            tree->updatePathNodes(side(s).CurrentDir, listing(s).currentDirBytes(), pathSeparator(s));
        };
        // The listing's folders wait and join the tree at its end, each in its sorted place. The
        // tree follows the side: after each listing the current folder's node is selected and
        // its branch opened.
        l.onListed = [this, s, tree] {
            // Sorting comes before selecting, so the current folder is shown in its final place.
            // The connection may be gone when a listing ends, and then the selection is left
            // alone.
            tree->sort();
            if (listing(s).connected())
                tree->selectCurrentFolder();
        };
        // TreeGetSelectedIndex: a selected folder shows the open folder; the root keeps its image.
        platform::connectGuarded(pane(s).tree, &QTreeWidget::currentItemChanged, this,
                                 [](QTreeWidgetItem* now, QTreeWidgetItem*) {
                                     if (auto* n = static_cast<FolderNode*>(now); n && !n->isRoot())
                                         n->selectedImageIndex = 5;
                                 });
        // A plain QTreeWidget has no drag callbacks, so these are set only if the cast succeeds.
        if (auto* view = qobject_cast<FolderTreeView*>(pane(s).tree)) {
            view->onDragBegin = [tree] { tree->beginDrag(); };
            view->onDragEnd = [tree] { tree->endDrag(); };
        }
        // The click signal is used and not the change of the current item, because nodes are also
        // selected in code. Following a listing or a drop would otherwise send a directory change
        // to the server.
        platform::connectGuarded(pane(s).tree, &QTreeWidget::itemClicked, this,
                                 [this, s](QTreeWidgetItem*, int) { TreeClick(s); });
    }
}

// Judged from the text in the path box: one '/' anywhere decides for '/', and anything else, an
// empty box included, gives a backslash. "/pub/" gives '/', while "C:\pub\" gives a backslash.
QChar TForm1::pathSeparator(Side s) const
{
    return panes_[sideIndex(s)].pathBox->currentText().contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
}

// The combo box argument is ignored here and in the two methods below; side and separator are
// found from the tree.
QString TForm1::TreeNodePath(QTreeWidget* tree, QComboBox*, bool parentOnly)
{
    const Side s = sideOfTree(tree);
    return folderTree(s).TreeNodePath(pathSeparator(s), parentOnly);
}

FolderNode* TForm1::FindNodeByPath(const QString& path, QTreeWidget* tree, QComboBox*)
{
    const Side s = sideOfTree(tree);
    return folderTree(s).FindNodeByPath(path, pathSeparator(s));
}

void TForm1::SelectNodeByPath(const QString& path, QTreeWidget* tree, QComboBox*)
{
    const Side s = sideOfTree(tree);
    folderTree(s).SelectNodeByPath(path, pathSeparator(s));
}

void TForm1::ClearTree(QTreeWidget* tree)
{
    folderTree(sideOfTree(tree)).clear();
}

void TForm1::TreeClick(Side s)
{
    FolderTree& tree = folderTree(s);
    // A click is ignored while the side is transferring, busy, listing or disconnected, since a
    // directory change would then cut into a running exchange or have no connection to use.
    if (transferRunsOn(s) || !tree.selectedNode() || !listing(s).connected() || side(s).SideBusy
        || side(s).ListingInProgress)
        return;
    const QChar sep = pathSeparator(s);
    const QString path = tree.TreeNodePath(sep, false);
    // The box text is compared with a closing separator added: a node path "/pub/new" becomes
    // "/pub/new/" and matches the folder already shown, so it is not requested again.
    if (IncludeTrailingSlash(path) == pane(s).pathBox->currentText())
        return;
    // The raw path is sent, so a name whose bytes do not survive decoding still reaches the server
    // as it was listed.
    listing(s).client()->ChangeDirectory(tree.treeNodeRawPath(sep, false));
}

QByteArray TForm1::currentDirWire(Side s)
{
    // The bytes the server named the folder with, while they still are the shown folder's.
    const QByteArray bytes = listing(s).currentDirBytes();
    // Stored bytes count only if they decode to the folder shown. When they are empty or belong to
    // another folder, the shown text is encoded as UTF-8 instead.
    return !bytes.isEmpty() && decodeServerText(bytes) == side(s).CurrentDir ? bytes : side(s).CurrentDir.toUtf8();
}

void TForm1::QueueTreeFolder(QTreeWidget* tree, const QString& targetFolder)
{
    const Side s = sideOfTree(tree);
    queueFolderNode(s, folderTree(s).selectedNode(), targetFolder.toUtf8());
}

// Queues one folder for a transfer from side s to the other side. An empty target stands for the
// other side's current folder, and a null node does nothing.
void TForm1::queueFolderNode(Side s, FolderNode* node, const QByteArray& targetFolder)
{
    if (!node)
        return;
    const QByteArray target = IncludeTrailingSlash(targetFolder.isEmpty() ? currentDirWire(other(s)) : targetFolder);
    // The entry starts with empty names; the two calls below fill in source and target from the
    // raw bytes.
    QueueEntry entry(QString(), QString(), QString(), qkFolder, siteToSiteFrom(s));
    entry.setRemoteSource(FolderTree::nodeRawPath(node, pathSeparator(s), false));
    entry.setRemoteTarget(target);
    // A source and target pair that is already queued is not added twice, and only a newly queued
    // node is drawn as cut. The buttons and the queue display are refreshed in both cases.
    if (queue().NotInQueue(entry.source, entry.target)) {
        queue().append(entry);
        node->setCut(true);
    }
    enableTransferButtons(false);
    queueChanged();
}

void TForm1::Queue3Click()
{
    // The empty target makes queueFolderNode fall back to the other side's current folder.
    QueueTreeFolder(pane(ActiveSide()).tree, QString());
}

void TForm1::Transfer3Click()
{
    // The folder is queued first, so that it is already in the queue when the transfer command
    // runs.
    Queue3Click();
    Transfer1Click();
}

// Handles a drop on the target side's tree. The node under the pointer becomes the destination
// folder, and the kind of widget dragged from decides how the items are queued.
bool TForm1::TreeDragDrop(Side target, const QPoint& at, QObject* source)
{
    using QueueDropRules::DragSource;
    QTreeWidget* onto = pane(target).tree;
    auto* node = static_cast<FolderNode*>(onto->itemAt(at));
    const DragSource from = dragSourceOf(source);
    const Side s = other(target);
    // Only what the other pane dragged lands here; a drop beside the nodes does nothing.
    if (!node || from == DragSource::Other || QueueDropRules::sourcePane(from) != s)
        return false;
    // This moves the highlight only; it is not a click, so TreeClick does not run and the server's
    // folder stays the same.
    onto->setCurrentItem(node);
    const QByteArray folder = IncludeTrailingSlash(FolderTree::nodeRawPath(node, pathSeparator(target), false));
    // A tree drag queues the node the drag began on, not the one selected now. A drag from a
    // remote list goes from site to site, and the remaining case is an upload, which needs the
    // target side to be connected.
    if (from == DragSource::LeftTree || from == DragSource::RightTree)
        queueFolderNode(s, folderTree(s).draggedNode(), folder);
    else if (from == DragSource::LeftList || from == DragSource::RightList)
        QueueItems(s, false, false, false, QueueMode::SiteToSite, decodeServerText(folder));
    else if (FtpClient(target).Connected())
        QueueItems(s, false, false, false, QueueMode::Upload, decodeServerText(folder));
    // With the value 1 a drop also starts the transfer; otherwise the items just wait in the
    // queue.
    if (settings().onDragDrop == 1)
        Transfer1Click();
    return true;
}
