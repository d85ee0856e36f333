#pragma once

#include "mainwindow/Side.h"

#include <QStringList>

// What the main window knows about one side besides its widgets (connection, busy flag,
// current folder, ...). One instance per side, owned by TForm1; the work items that add a
// side's state add its fields here, each in its own commented block.
struct SideState {
    Side side = Side::Left;

    // The LIST lines of the side's last listing.
    QStringList rawListing;
};
