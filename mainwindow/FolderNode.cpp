#include "mainwindow/FolderNode.h"

#include <QBrush>
#include <QPalette>

FolderNode::FolderNode(const QString& text, const QByteArray& rawName)
    : rawName(rawName)
{
    setText(0, text);
}

void FolderNode::setCut(bool cut)
{
    cut_ = cut;
    if (cut)
        setForeground(0, QBrush(QPalette().color(QPalette::Disabled, QPalette::Text)));
    else
        setData(0, Qt::ForegroundRole, QVariant());
}

bool FolderNode::operator<(const QTreeWidgetItem& other) const
{
    return QString::compare(QTreeWidgetItem::text(0), other.text(0), Qt::CaseInsensitive) < 0;
}

void FolderNode::addFolder(FolderNode* child)
{
    children_.insert(child->rawName, child);
    addChild(child);
}

void FolderNode::forgetFolder(const FolderNode* child)
{
    if (const auto at = children_.find(child->rawName); at != children_.end() && at.value() == child)
        children_.erase(at);
}
