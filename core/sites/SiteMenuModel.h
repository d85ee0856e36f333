#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The site items of the Connect drop-down, built from the stored site names.
//
// Names are sorted ignoring case. "<Group> Name" goes into the submenu "Group" (groups compare
// ignoring case; the first-sorted spelling captions it); a name that begins with "<" and has no
// ">" gets no item. Top-level entries are cut into columns of "Item Count" entries, at most seven
// columns, the last one taking the rest. Every site item keeps its full stored name, so a click
// connects exactly the site it shows whatever its caption holds.
struct SiteMenuModel {
    struct Item {
        QString caption;
        QString siteName;  // full display name; empty for a group
        QList<Item> children;
        bool isGroup() const { return siteName.isEmpty(); }
    };

    QList<QList<Item>> columns;

    static SiteMenuModel build(QStringList displayNames, int itemCount);
};
