/*
 * Grows and searches the folder tree of a remote pane. updatePathNodes makes sure the current
 * folder's path has nodes and records the last one, and listing rows then add their folders
 * through AddListingTreeNode. Names compare without regard to case, while each node's raw bytes
 * are kept for building server paths. A sorted set of lower-cased names, valid for one depth,
 * spares a walk of the tree for every listing row; code that changes nodes outside AddFolderNode
 * has to clear it.
 */
#include "mainwindow/FolderTree.h"

#include "mainwindow/ListingItem.h"
#include "mainwindow/ListingLineParser.h"

#include <QIcon>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

bool isSeparator(const QString& text)
{
    return text == QLatin1String("/") || text == QLatin1String("\\");
}

// The start node and every node after it in tree order (depth first), as the tree keeps them.
template<class F>
QTreeWidgetItem* findFrom(QTreeWidgetItem* start, F matches)
{
    if (!start)
        return nullptr;
    for (QTreeWidgetItemIterator it(start); *it; ++it)
        if (matches(*it))
            return *it;
    return nullptr;
}

// A top-level node has level 0 and its children level 1.
int level(const QTreeWidgetItem* item)
{
    int n = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ++n;
    return n;
}

} // namespace

// The tree widget is the parent, so this object is deleted along with it.
FolderTree::FolderTree(QTreeWidget* tree)
    : QObject(tree), tree_(tree)
{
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

FolderNode* FolderTree::addChild(FolderNode* parent, const QString& name, const QByteArray& rawName, int mark)
{
    auto* n = new FolderNode(name, rawName);
    n->stateIndex = mark;
    if (markColor && mark != ListingMark::Plain)
        if (const QColor color = markColor(mark); color.isValid())
            n->setForeground(0, color);
    if (iconOf) {
        QIcon icon = iconOf(ListingKind::Folder);
        const QIcon open = iconOf(4);
        // Each size of the open folder picture is copied into the Selected mode, so Qt swaps
        // pictures by itself on selection.
        for (const QSize& size : open.availableSizes())
            icon.addPixmap(open.pixmap(size), QIcon::Selected);
        n->setIcon(0, icon);
    }
    // Either call hands the node to the tree, which then owns it.
    if (parent)
        parent->addChild(n);
    else
        tree_->addTopLevelItem(n);
    return n;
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
    // Only a leading "-" marks a plain file; "drwxr-xr-x", "lrwxrwxrwx" and even empty attributes
    // pass as folders.
    if (attributes.left(1).toLower() == QLatin1String("-"))
        return;
    // updatePathNodes returns before setting current_ when a path has no parts, so for the root
    // the first node is used instead of the given parent.
    AddFolderNode(name, rawName, isSeparator(path) ? firstNode() : parent, mark, path);
}

FolderNode* FolderTree::AddFolderNode(const QString& name, const QByteArray& rawName, FolderNode* parent, int mark,
                                      const QString& path)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return nullptr;
    const int depth = PathDepth(path);
    const QString lname = name.toLower();
    // Rows of one listing share a depth, so normally just the first row pays for this walk. An
    // empty set also forces it, which is how other methods request a rebuild.
    if (depth != namesDepth_ || names_.isEmpty()) {
        namesDepth_ = depth;
        names_.clear();
        if (parent)
            for (QTreeWidgetItemIterator it(parent); *it; ++it)
                if (level(*it) == depth)
                    names_.append((*it)->text(0).toLower());
        // lower_bound needs this order, and inserting at the position it finds keeps the set
        // sorted for the next row.
        names_.sort();
    }
    const auto at = std::lower_bound(names_.begin(), names_.end(), lname);
    // nullptr here means the name was known already, not that adding failed.
    if (at != names_.end() && *at == lname)
        return nullptr;
    names_.insert(at, lname);
    return addChild(parent ? parent : firstNode(), name, rawName, mark);
}

FolderNode* FolderTree::FindOrAddFolderNode(const QString& name, const QByteArray& rawName, FolderNode* start)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return start;
    const QString lname = name.toLower();
    if (QTreeWidgetItem* found = findFrom(start, [&](QTreeWidgetItem* i) { return i->text(0).toLower() == lname; }))
        return node(found);
    // The name set no longer knows every node: the next listing rebuilds it, so a folder first
    // seen in a path gets no second node when its parent is listed.
    names_.clear();
    return addChild(start, name, rawName, markOf ? markOf(name) : ListingMark::Plain);
}

void FolderTree::updatePathNodes(const QString& currentDir, const QByteArray& currentDirBytes, QChar separator)
{
    const QStringList parts = SplitListingLine(currentDir, separator);
    const ListingFields raw = splitListingFields(currentDirBytes, char(separator.toLatin1()));
    auto rawPart = [&](int i) {
        // The bytes split exactly like the text; should they ever disagree the text's UTF-8 stands in.
        if (raw.count == parts.size())
            return QByteArray(raw.field[size_t(i)].data(), raw.field[size_t(i)].size());
        return parts[i].toUtf8();
    };
    if (parts.isEmpty()) {
        if (tree_->topLevelItemCount() == 0)
            addRoot(separator, 1);
        return;
    }
    if (tree_->topLevelItemCount() == 0)
        addRoot(separator, 4);
    // With the parts "pub" and "a", "pub" is sought from the root and "a" from the node that gave,
    // each being added where it is not found.
    current_ = FindOrAddFolderNode(parts[0], rawPart(0), firstNode());
    for (int i = 1; i < parts.size(); ++i)
        current_ = FindOrAddFolderNode(parts[i], rawPart(i), current_);
}

FolderNode* FolderTree::FindNodeByName(FolderNode* start, const QString& name) const
{
    // An empty name gives start back, so the doubled separator in "/pub//a" moves nowhere; a null
    // start stays null.
    if (!start || start->text().isEmpty() || name.isEmpty())
        return start;
    const QString lname = name.toLower();
    return node(findFrom(start, [&](QTreeWidgetItem* i) { return i->text(0).toLower() == lname; }));
}

namespace {

struct SplitPath {
    QString head;
    QString rest;
};

// "/pub/a/" splits into head "/" and rest "pub/a". Without a separator the whole path is the head
// and the rest is empty.
SplitPath splitPath(const QString& path, QChar separator)
{
    const qsizetype first = path.indexOf(separator);
    SplitPath p;
    p.head = first < 0 ? path : path.left(first + 1);
    p.rest = first < 0 ? QString() : path.mid(first + 1);
    if (p.rest.endsWith(separator))
        p.rest.chop(1);
    return p;
}

} // namespace

// A path with nothing after its head, such as "/", gives nullptr.
FolderNode* FolderTree::FindNodeByPath(const QString& path, QChar separator) const
{
    SplitPath p = splitPath(path, separator);
    FolderNode* n = FindNodeByName(firstNode(), p.head);
    while (!p.rest.isEmpty()) {
        const qsizetype at = p.rest.indexOf(separator);
        if (at < 0)
            return FindNodeByName(n, p.rest);
        // A missing folder makes n null, and FindNodeByName passes that on, so the result is
        // nullptr without a check here.
        n = FindNodeByName(n, p.rest.left(at));
        p.rest = p.rest.mid(at + 1);
    }
    return nullptr;
}

void FolderTree::SelectNodeByPath(const QString& path, QChar separator)
{
    if (tree_->topLevelItemCount() == 0)
        return;
    SplitPath p = splitPath(path, separator);
    FolderNode* n = p.head.isEmpty() ? nullptr : FindNodeByName(firstNode(), p.head);
    // An unmatched head falls back to the first node, where FindNodeByPath would give up.
    if (!n)
        n = firstNode();
    while (!p.rest.isEmpty()) {
        const qsizetype at = p.rest.indexOf(separator);
        if (at >= 0) {
            n = FindNodeByName(n, p.rest.left(at));
            p.rest = p.rest.mid(at + 1);
            continue;
        }
        if (FolderNode* last = FindNodeByName(n, p.rest)) {
            tree_->setCurrentItem(last);
            if (QTreeWidgetItem* parent = last->parent()) {
                parent->setExpanded(true);
                // Opens all folders below the parent. The iterator runs on to the end of the tree,
                // so the ancestor test has to stop it at the first node outside.
                for (QTreeWidgetItemIterator it(parent); *it && isAncestorOrSelf(parent, *it); ++it)
                    (*it)->setExpanded(true);
            }
            tree_->scrollToItem(last);
        }
        return;
    }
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
    // This must precede the delete, since it walks up from current_ through parents that may be
    // about to go.
    if (isAncestorOrSelf(n, current_))
        current_ = nullptr;
    // The name set may hold the name; it is rebuilt at the next listing of another depth.
    names_.clear();
    // Qt takes the item out of its tree and deletes its children too.
    delete n;
}

void FolderTree::clear()
{
    current_ = nullptr;
    tree_->clear();
    names_.clear();
    // No path has depth -1, so the next listing rebuilds the set.
    namesDepth_ = -1;
}

// Sorting goes through FolderNode::operator< and leaves names_ valid, as that set doesn't depend
// on node order.
void FolderTree::sort()
{
    // The root stays first: the separator sorts before every name anyway.
    tree_->sortItems(0, Qt::AscendingOrder);
}
