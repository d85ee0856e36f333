#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The folder selected in a side's tree, by its full path (as the server spells it and as it is
// shown) and its parent's path; root: the whole server.
struct TreeSelection {
    QByteArray rawPath;
    QByteArray rawParentPath;
    QString shownPath;
    bool root = false;
};
