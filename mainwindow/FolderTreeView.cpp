#include "mainwindow/FolderTreeView.h"

#include "platform/ExceptionGuard.h"

FolderTreeView::FolderTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setDefaultDropAction(Qt::CopyAction);
}

void FolderTreeView::startDrag(Qt::DropActions)
{
    if (onDragBegin)
        platform::guarded(this, onDragBegin);
    QTreeWidget::startDrag(Qt::CopyAction);
    if (onDragEnd)
        platform::guarded(this, onDragEnd);
}
