/*
 * Keeps a folder node's sort order, its dimmed look and its index of children by raw name.
 * addFolder() updates the index and the in-order flag together with the tree, so that sorting can
 * pass over children that already stand in order.
 */
#include "mainwindow/FolderNode.h"

#include <QBrush>
#include <QPalette>

#include <algorithm>

FolderNode::FolderNode(const QString& text, const QByteArray& rawName)
    : rawName(rawName), text_(text),
      ascii_(std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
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
    const auto* node = dynamic_cast<const FolderNode*>(&other);
    if (!node)
        return QString::compare(text_, other.text(0), Qt::CaseInsensitive) < 0;
    return before(*this, *node);
}

bool FolderNode::before(const FolderNode& a, const FolderNode& b)
{
    // Both names must be ASCII for the direct comparison; one other character sends the pair to
    // Qt's.
    if (!a.ascii_ || !b.ascii_)
        return QString::compare(a.text_, b.text_, Qt::CaseInsensitive) < 0;
    const auto folded = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    const qsizetype n = std::min(a.text_.size(), b.text_.size());
    for (qsizetype i = 0; i < n; ++i)
        if (const char16_t x = folded(a.text_[i].unicode()), y = folded(b.text_[i].unicode()); x != y)
            return x < y;
    // Equal so far, so the shorter goes first: "Doc" before "docs". "Docs" and "docs" tie, neither
    // being before the other.
    return a.text_.size() < b.text_.size();
}

void FolderNode::addFolder(FolderNode* child)
{
    registerFolder(child);
    const auto* last = childCount() > 0 ? static_cast<const FolderNode*>(this->child(childCount() - 1)) : nullptr;
    // Comparing with the last child is enough while the rest are in order. Adding b after a, c
    // clears the flag, and later additions never set it again.
    childrenInOrder_ = childrenInOrder_ && (!last || !before(*child, *last));
    addChild(child);
}

void FolderNode::forgetFolder(const FolderNode* child)
{
    // Another node with the same bytes may have taken the entry, which must then stay.
    if (const auto at = children_.find(child->rawName); at != children_.end() && at.value() == child)
        children_.erase(at);
}
