#pragma once

#include <QTreeWidget>

#include <functional>

// A remote pane's folder tree as a widget: its nodes can be dragged (as copies only, so a drop
// never takes a node out of the tree), and the hooks tell the tree's owner when a drag begins
// and ends, so a drop can act on the node that was dragged.
class FolderTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderTreeView(QWidget* parent = nullptr);

    std::function<void()> onDragBegin;
    std::function<void()> onDragEnd;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};
