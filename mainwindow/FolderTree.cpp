#include "mainwindow/FolderTree.h"

#include "core/listing/ByteTexts.h"
#include "core/listing/ListingItem.h"

#include <QIcon>
#include <QTreeWidget>

#include <algorithm>
#include <numeric>

namespace {

bool isSeparator(const QString& text)
{
    return text == QLatin1String("/") || text == QLatin1String("\\");
}

// The components of a path, split at each separator and kept exactly as they stand (blanks
// included); leading, trailing and doubled separators make no component. Past eight, the
// ninth holds the rest of the path.
template <class S, class C>
QList<S> pathComponents(const S& path, C separator)
{
    QList<S> parts;
    qsizetype at = 0;
    while (at < path.size()) {
        if (path.at(at) == separator) {
            ++at;
            continue;
        }
        if (parts.size() == 8) {
            parts.append(path.mid(at));
            break;
        }
        qsizetype end = path.indexOf(separator, at);
        if (end < 0)
            end = path.size();
        parts.append(path.mid(at, end - at));
        at = end;
    }
    return parts;
}

bool isDotName(const QString& name)
{
    return name == QLatin1String(".") || name == QLatin1String("..");
}

}  // namespace

FolderTree::FolderTree(QTreeWidget* tree) : QObject(tree), tree_(tree) {}

FolderTree::~FolderTree()
{
    for (auto& [parent, nodes] : waiting_)
        qDeleteAll(nodes);
}

FolderNode* FolderTree::firstNode() const
{
    return tree_->topLevelItemCount() > 0 ? node(tree_->topLevelItem(0)) : nullptr;
}

FolderNode* FolderTree::selectedNode() const
{
    return node(tree_->currentItem());
}

// "/" gives 1 and "/pub/" gives 2, which are the levels of the nodes listed there; the trailing
// separator counts.
int FolderTree::PathDepth(const QString& path)
{
    return int(path.count(QLatin1Char('/')) + path.count(QLatin1Char('\\')));
}

bool FolderTree::mayAdd(const FolderNode* parent, const QString& name, const QByteArray& rawName)
{
    // Without a parent the folder's place is unknown (its path could not be read): a node
    // elsewhere would send a click to a folder that is not there.
    return parent && !isDotName(name) && !parent->childNamed(rawName.isEmpty() ? name.toUtf8() : rawName);
}

FolderNode* FolderTree::makeNode(const QString& name, const QByteArray& rawName, int mark)
{
    auto* n = new FolderNode(name, rawName.isEmpty() ? name.toUtf8() : rawName);
    n->stateIndex = mark;
    if (markColor && mark != ListingMark::Plain)
        if (const QColor color = markColor(mark); color.isValid())
            n->setForeground(0, color);
    if (iconOf)
        n->setIcon(0, folderIcon());
    return n;
}

FolderNode* FolderTree::addChild(FolderNode* parent, const QString& name, const QByteArray& rawName, int mark)
{
    FolderNode* n = makeNode(name, rawName, mark);
    parent->addFolder(n);
    return n;
}

const QIcon& FolderTree::folderIcon()
{
    // Made once and shared by every node: a listing of many folders adds many nodes.
    if (folderIcon_.isNull()) {
        folderIcon_ = iconOf(ListingKind::Folder);
        const QIcon open = iconOf(4);
        for (const QSize& size : open.availableSizes())
            folderIcon_.addPixmap(open.pixmap(size), QIcon::Selected);
    }
    return folderIcon_;
}

FolderNode* FolderTree::addRoot(QChar separator, int image)
{
    auto* root = new FolderNode(QString(separator), QByteArray(1, char(separator.toLatin1())));
    root->imageIndex = root->selectedImageIndex = image;
    root->stateIndex = -1;
    if (iconOf)
        root->setIcon(0, iconOf(ListingKind::Folder));
    // Index 0 matters: firstNode() takes the first top-level item as the root.
    tree_->insertTopLevelItem(0, root);
    return root;
}

void FolderTree::AddListingTreeNode(FolderNode* parent, const QString& path, int mark, const QString& attributes,
                                    const QString& name, const QByteArray& rawName)
{
    queueListingTreeNode(parent, path, mark, attributes, name, rawName);
    addWaitingNodes();
}

void FolderTree::queueListingTreeNode(FolderNode* parent, const QString& path, int mark, const QString& attributes,
                                      const QString& name, const QByteArray& rawName)
{
    if (attributes.startsWith(QLatin1Char('-')))
        return;
    if (isSeparator(path))
        parent = firstNode();
    if (!mayAdd(parent, name, rawName))
        return;
    FolderNode* n = makeNode(name, rawName, mark);
    parent->registerFolder(n);
    auto at = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == parent; });
    if (at == waiting_.end())
        at = waiting_.insert(waiting_.end(), {parent, {}});
    at->second.append(n);
}

void FolderTree::addWaitingNodes()
{
    for (auto& [parent, nodes] : std::exchange(waiting_, {}))
        insertInOrder(parent, std::move(nodes));
}

// Stable, by FolderNode::before. Names all in ASCII are ranked by their bytes in lower case,
// which is the same order: a long listing's folders would otherwise be compared node by node.
void FolderTree::sortNodes(QList<FolderNode*>& nodes)
{
    ByteTexts folded(size_t(nodes.size()), 0);
    for (const FolderNode* n : nodes)
        if (!folded.appendAscii(n->text(), true)) {
            std::stable_sort(nodes.begin(), nodes.end(),
                             [](const FolderNode* a, const FolderNode* b) { return FolderNode::before(*a, *b); });
            return;
        }
    const std::vector<int> rank = folded.ranks();
    std::vector<int> order(size_t(nodes.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return rank[size_t(a)] != rank[size_t(b)] ? rank[size_t(a)] < rank[size_t(b)] : a < b;
    });
    QList<FolderNode*> sorted;
    sorted.reserve(nodes.size());
    for (int i : order)
        sorted.append(nodes[i]);
    nodes = std::move(sorted);
}

// Children in order get the new ones in their sorted places, after equal names, as a stable sort
// of the children followed by the new ones would place them; each group of new nodes that falls
// between the same two children goes in with one insertion. When the new nodes would scatter
// into many groups, or the children are out of order, the new ones go to the end and wait for
// sort().
void FolderTree::insertInOrder(FolderNode* parent, QList<FolderNode*> nodes)
{
    const auto items = [](const QList<FolderNode*>& from) {
        QList<QTreeWidgetItem*> out;
        out.reserve(from.size());
        for (FolderNode* n : from)
            out.append(n);
        return out;
    };
    const auto before = [](const FolderNode* a, const FolderNode* b) { return FolderNode::before(*a, *b); };
    struct Group {
        qsizetype first, last;
        int place;
    };
    std::vector<Group> groups;  // from the last new node backwards
    if (parent->childrenInOrder()) {
        sortNodes(nodes);
        int end = parent->childCount();
        for (qsizetype last = nodes.size(); last > 0 && groups.size() <= 64;) {
            const FolderNode* n = nodes[last - 1];
            int lo = 0, hi = end;  // the first child after n
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (before(n, node(parent->child(mid))))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            qsizetype first = last - 1;
            while (first > 0 && (lo == 0 || !before(nodes[first - 1], node(parent->child(lo - 1)))))
                --first;
            groups.push_back({first, last, lo});
            last = first;
            end = lo;
        }
    }
    if (!parent->childrenInOrder() || groups.size() > 64) {
        parent->addChildren(items(nodes));
        parent->setChildrenInOrder(false);
        return;
    }
    // Each insertion leaves the places of the groups still to come untouched.
    for (const Group& g : groups)
        parent->insertChildren(g.place, items(nodes.mid(g.first, g.last - g.first)));
}

void FolderTree::sortChildren(FolderNode* n)
{
    if (!n->childrenInOrder()) {
        n->sortChildren(0, Qt::AscendingOrder);
        n->setChildrenInOrder(true);
    }
    for (int i = 0; i < n->childCount(); ++i)
        sortChildren(node(n->child(i)));
}

FolderNode* FolderTree::AddFolderNode(const QString& name, const QByteArray& rawName, FolderNode* parent, int mark)
{
    return mayAdd(parent, name, rawName) ? addChild(parent, name, rawName, mark) : nullptr;
}

FolderNode* FolderTree::FindOrAddFolderNode(const QString& name, const QByteArray& rawName, FolderNode* start)
{
    if (!start || isDotName(name))
        return start;
    if (FolderNode* found = start->childNamed(rawName.isEmpty() ? name.toUtf8() : rawName))
        return found;
    return addChild(start, name, rawName, markOf ? markOf(name) : ListingMark::Plain);
}

void FolderTree::updatePathNodes(const QString& currentDir, const QByteArray& currentDirBytes, QChar separator)
{
    const QByteArray bytes = currentDirBytes.isEmpty() ? currentDir.toUtf8() : currentDirBytes;
    if (bytes.isEmpty()) {
        current_ = nullptr;
        return;
    }
    const QList<QByteArray> parts = pathComponents(bytes, char(separator.toLatin1()));
    if (tree_->topLevelItemCount() == 0)
        addRoot(separator, parts.isEmpty() ? 1 : 4);
    current_ = firstNode();
    for (const QByteArray& part : parts)
        current_ = FindOrAddFolderNode(decodeServerText(part), part, current_);
}

FolderNode* FolderTree::FindNodeByPath(const QString& path, QChar separator) const
{
    const QList<QString> parts = pathComponents(path, separator);
    FolderNode* n = parts.isEmpty() ? nullptr : firstNode();
    for (const QString& part : parts) {
        FolderNode* child = nullptr;
        for (int i = 0; n && i < n->childCount() && !child; ++i)
            if (node(n->child(i))->text() == part)
                child = node(n->child(i));
        n = child;
    }
    return n;
}

FolderNode* FolderTree::findNodeByRawPath(const QByteArray& path, QChar separator) const
{
    const QList<QByteArray> parts = pathComponents(path, char(separator.toLatin1()));
    FolderNode* n = parts.isEmpty() ? nullptr : firstNode();
    for (const QByteArray& part : parts)
        n = n ? n->childNamed(part) : nullptr;
    return n;
}

void FolderTree::SelectNodeByPath(const QString& path, QChar separator)
{
    if (!firstNode())
        return;
    selectNode(pathComponents(path, separator).isEmpty() ? firstNode() : FindNodeByPath(path, separator));
}

void FolderTree::selectNode(FolderNode* n)
{
    if (!n)
        return;
    for (QTreeWidgetItem* a = n->parent(); a; a = a->parent())
        a->setExpanded(true);
    n->setExpanded(true);
    tree_->setCurrentItem(n);
    tree_->scrollToItem(n);
}

QString FolderTree::nodePath(const FolderNode* n, QChar separator, bool parentOnly)
{
    if (!n)
        return QStringLiteral("unknown");
    QString s = parentOnly ? QString() : n->text();
    // For "a" under "pub" under "/", s grows from "a" to "pub/a" to "/pub/a"; with parentOnly it
    // ends as "/pub/". A "\" root adds nothing, giving "pub\a".
    for (const QTreeWidgetItem* a = n->parent(); a; a = a->parent()) {
        if (a->text(0) == QString(separator)) {
            if (a->text(0) == QLatin1String("/"))
                s.prepend(separator);
        } else {
            s = a->text(0) + separator + s;
        }
    }
    return s;
}

QByteArray FolderTree::nodeRawPath(const FolderNode* n, QChar separator, bool parentOnly)
{
    if (!n)
        return QByteArrayLiteral("unknown");
    const char sep = char(separator.toLatin1());
    QByteArray s = parentOnly ? QByteArray() : n->rawName;
    for (const QTreeWidgetItem* a = n->parent(); a; a = a->parent()) {
        // The cast holds because addChild and addRoot create nothing but FolderNode items.
        const auto* f = static_cast<const FolderNode*>(a);
        if (f->text() == QString(separator)) {
            if (f->text() == QLatin1String("/"))
                s.prepend(sep);
        } else {
            s = f->rawName + sep + s;
        }
    }
    return s;
}

QString FolderTree::TreeNodePath(QChar separator, bool parentOnly) const
{
    return nodePath(selectedNode(), separator, parentOnly);
}

QByteArray FolderTree::treeNodeRawPath(QChar separator, bool parentOnly) const
{
    return nodeRawPath(selectedNode(), separator, parentOnly);
}

bool FolderTree::isAncestorOrSelf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item)
{
    for (; item; item = item->parent())
        if (item == ancestor)
            return true;
    return false;
}

void FolderTree::removeNode(FolderNode* n)
{
    if (!n)
        return;
    addWaitingNodes();
    if (isAncestorOrSelf(n, current_))
        current_ = nullptr;
    if (isAncestorOrSelf(n, dragged_))
        dragged_ = nullptr;
    if (auto* parent = static_cast<FolderNode*>(n->parent()))
        parent->forgetFolder(n);
    delete n;
}

void FolderTree::clear()
{
    addWaitingNodes();
    current_ = nullptr;
    dragged_ = nullptr;
    tree_->clear();
}

void FolderTree::sort()
{
    // Only children that were appended out of order are sorted; the others are in order
    // already. There is one top-level node, the root.
    addWaitingNodes();
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        sortChildren(node(tree_->topLevelItem(i)));
}
