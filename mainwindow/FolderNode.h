#pragma once

#include <QByteArray>
#include <QHash>
#include <QTreeWidgetItem>

// One node of a remote folder tree: the folder's name as listed (case kept) and its bytes as the
// server sent them, which is what goes back into commands. The root node's text is the
// separator "/" or "\".
class FolderNode : public QTreeWidgetItem {
public:
    FolderNode(const QString& text, const QByteArray& rawName);

    QString text() const { return text_; }
    QByteArray rawName;
    int imageIndex = 1;          // 1 folder; the root 4 (made for a path) or 1 (made for "/")
    int selectedImageIndex = 1;  // 5 (open folder) once selected; the root keeps its image
    int stateIndex = 0;          // mark: 0 plain, 1 skip list, 2 favourites; the root -1
    bool isRoot() const { return text() == QLatin1String("/") || text() == QLatin1String("\\"); }

    // Queued from the tree or the list: drawn dimmed.
    bool cut() const { return cut_; }
    void setCut(bool cut);

    // Trees sort by text regardless of letter case.
    bool operator<(const QTreeWidgetItem& other) const override;
    static bool before(const FolderNode& a, const FolderNode& b);

    // Children are known by their bytes: a folder's node is found under its own parent only,
    // never by a look-alike name somewhere else in the tree.
    FolderNode* childNamed(const QByteArray& rawName) const { return children_.value(rawName); }
    void addFolder(FolderNode* child);
    // Known by its bytes already, placed among the children later (in a batch of a listing).
    void registerFolder(FolderNode* child) { children_.insert(child->rawName, child); }
    // False once a child was appended out of order, until the children are sorted again.
    bool childrenInOrder() const { return childrenInOrder_; }
    void setChildrenInOrder(bool inOrder) { childrenInOrder_ = inOrder; }
    // Takes a child out of the name index (before it is deleted).
    void forgetFolder(const FolderNode* child);

private:
    // The shown text, kept beside the item's own: sorting a large tree compares it often, and
    // reading the item's text makes a variant and a string each time. Nothing renames a node.
    const QString text_;
    const bool ascii_;  // then letter case is A-Z against a-z alone, compared here directly
    bool cut_ = false;
    bool childrenInOrder_ = true;
    QHash<QByteArray, FolderNode*> children_;
};
