#pragma once

#include "mainwindow/FolderNode.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QTreeWidget;

// The folder tree of one remote pane (LTree, RTree). It grows as the side browses: each path
// update adds the nodes of the current folder's path, each listing the folders and links it
// holds under the current folder's node. Nodes leave only through clear() and removeNode(), so
// CurrentFolderNode never points at a node that is gone.
class FolderTree : public QObject {
    Q_OBJECT
public:
    explicit FolderTree(QTreeWidget* tree);
    ~FolderTree() override;

    QTreeWidget* widget() const { return tree_; }
    FolderNode* firstNode() const;
    FolderNode* selectedNode() const;
    // The node of the side's CurrentDir; none while the path is unknown.
    FolderNode* CurrentFolderNode() const { return current_; }

    // Mark of a folder name that has no listing row (path components): skip, favourite, plain.
    std::function<int(const QString& name)> markOf;
    // Text colour of a marked node (skip list, favourites); invalid: the tree's own colour.
    std::function<QColor(int mark)> markColor;
    // Pictures by image number (1 folder, 4 open folder); none when unset. Set before the first
    // node: the folder nodes' picture is made from it once.
    std::function<QIcon(int image)> iconOf;

    // A parsed listing row: folders and links become nodes under parent (under the first node
    // when path is the root itself); plain files ("-") do not.
    void AddListingTreeNode(FolderNode* parent, const QString& path, int mark, const QString& attributes,
                            const QString& name, const QByteArray& rawName);
    // The same, but the node waits (already known by its bytes) until addWaitingNodes(), which
    // puts each parent's waiting nodes into their sorted places in one insertion: a listing of
    // many folders would otherwise insert and later sort them one by one.
    void queueListingTreeNode(FolderNode* parent, const QString& path, int mark, const QString& attributes,
                              const QString& name, const QByteArray& rawName);
    void addWaitingNodes();
    // Adds a folder node under parent unless parent knows a child of these bytes already.
    FolderNode* AddFolderNode(const QString& name, const QByteArray& rawName, FolderNode* parent, int mark);
    // The child of start with these bytes, added when missing.
    FolderNode* FindOrAddFolderNode(const QString& name, const QByteArray& rawName, FolderNode* start);
    // The nodes of the current folder's path; CurrentFolderNode becomes its last one (the root
    // node for the root folder, none while the folder is unknown).
    void updatePathNodes(const QString& currentDir, const QByteArray& currentDirBytes, QChar separator);

    // Nodes by path, walked from the root one component at a time; none for the root path
    // itself. The raw form compares the server's bytes, the other the names as shown.
    FolderNode* FindNodeByPath(const QString& path, QChar separator) const;
    FolderNode* findNodeByRawPath(const QByteArray& path, QChar separator) const;
    // Selects and reveals the node of a path (the root node for the root path).
    void SelectNodeByPath(const QString& path, QChar separator);
    void selectCurrentFolder() { selectNode(current_); }
    void selectNode(FolderNode* node);
    // The full remote path of the selected node ("unknown" without one); parentOnly gives its
    // folder with a trailing separator. The raw form joins the names' bytes.
    QString TreeNodePath(QChar separator, bool parentOnly) const;
    QByteArray treeNodeRawPath(QChar separator, bool parentOnly) const;
    static QString nodePath(const FolderNode* node, QChar separator, bool parentOnly);
    static QByteArray nodeRawPath(const FolderNode* node, QChar separator, bool parentOnly);

    // The node a drag from this tree carries: the one selected when the drag began, kept
    // while the drag lasts even when a listing selects another one meanwhile.
    void beginDrag() { dragged_ = selectedNode(); }
    void endDrag() { dragged_ = nullptr; }
    FolderNode* draggedNode() const { return dragged_; }

    // Removes a node with everything below it; forgets CurrentFolderNode and the dragged node
    // when they were among them.
    void removeNode(FolderNode* node);
    void clear();
    void sort();

    static int PathDepth(const QString& path);

private:
    static FolderNode* node(QTreeWidgetItem* item) { return static_cast<FolderNode*>(item); }
    // A parent, no dot name, and no child of these bytes yet (placed or waiting).
    static bool mayAdd(const FolderNode* parent, const QString& name, const QByteArray& rawName);
    FolderNode* makeNode(const QString& name, const QByteArray& rawName, int mark);
    FolderNode* addChild(FolderNode* parent, const QString& name, const QByteArray& rawName, int mark);
    static void sortNodes(QList<FolderNode*>& nodes);
    static void insertInOrder(FolderNode* parent, QList<FolderNode*> nodes);
    static void sortChildren(FolderNode* node);
    FolderNode* addRoot(QChar separator, int image);
    const QIcon& folderIcon();
    static bool isAncestorOrSelf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item);

    QTreeWidget* tree_;
    FolderNode* current_ = nullptr;
    FolderNode* dragged_ = nullptr;
    QIcon folderIcon_;
    std::vector<std::pair<FolderNode*, QList<FolderNode*>>> waiting_;  // by parent
};
