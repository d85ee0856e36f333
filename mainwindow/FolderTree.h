#pragma once

#include "mainwindow/FolderNode.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTreeWidget;

// The folder tree of one remote pane (LTree, RTree). It grows as the side browses: each path
// update adds the nodes of the current folder's path, each listing the folders and links it
// holds under the current folder's node. Nodes leave only through clear() and removeNode(), so
// CurrentFolderNode never points at a node that is gone.
class FolderTree : public QObject {
    Q_OBJECT
public:
    explicit FolderTree(QTreeWidget* tree);

    QTreeWidget* widget() const { return tree_; }
    FolderNode* firstNode() const;
    FolderNode* selectedNode() const;
    // The node of the side's CurrentDir; none while the path is unknown.
    FolderNode* CurrentFolderNode() const { return current_; }

    // Mark of a folder name that has no listing row (path components): skip, favourite, plain.
    std::function<int(const QString& name)> markOf;
    // Text colour of a marked node (skip list, favourites); invalid: the tree's own colour.
    std::function<QColor(int mark)> markColor;
    // Pictures by image number (1 folder, 4 open folder); none when unset.
    std::function<QIcon(int image)> iconOf;

    // A parsed listing row: folders and links become nodes under parent (under the first node
    // when path is the root itself); plain files ("-") do not.
    void AddListingTreeNode(FolderNode* parent, const QString& path, int mark, const QString& attributes,
                            const QString& name, const QByteArray& rawName);
    // Adds a folder node unless its name is known at the path's depth already.
    FolderNode* AddFolderNode(const QString& name, const QByteArray& rawName, FolderNode* parent, int mark,
                              const QString& path);
    FolderNode* FindOrAddFolderNode(const QString& name, const QByteArray& rawName, FolderNode* start);
    // The nodes of the current folder's path; CurrentFolderNode becomes its last one.
    void updatePathNodes(const QString& currentDir, const QByteArray& currentDirBytes, QChar separator);

    FolderNode* FindNodeByName(FolderNode* start, const QString& name) const;
    FolderNode* FindNodeByPath(const QString& path, QChar separator) const;
    void SelectNodeByPath(const QString& path, QChar separator);
    // The full remote path of the selected node ("unknown" without one); parentOnly gives its
    // folder with a trailing separator. The raw form joins the names' bytes.
    QString TreeNodePath(QChar separator, bool parentOnly) const;
    QByteArray treeNodeRawPath(QChar separator, bool parentOnly) const;
    static QString nodePath(const FolderNode* node, QChar separator, bool parentOnly);
    static QByteArray nodeRawPath(const FolderNode* node, QChar separator, bool parentOnly);

    // Removes a node with everything below it; forgets CurrentFolderNode when it was among them.
    void removeNode(FolderNode* node);
    void clear();
    void sort();

    static int PathDepth(const QString& path);

private:
    static FolderNode* node(QTreeWidgetItem* item) { return static_cast<FolderNode*>(item); }
    FolderNode* addChild(FolderNode* parent, const QString& name, const QByteArray& rawName, int mark);
    FolderNode* addRoot(QChar separator, int image);
    static bool isAncestorOrSelf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item);

    QTreeWidget* tree_;
    FolderNode* current_ = nullptr;
    QStringList names_;     // lower-cased names known at namesDepth_
    int namesDepth_ = -1;
};
