#pragma once

#include "core/Side.h"

#include <QString>
#include <QStringList>

// What the main window knows about the program as a whole besides its widgets. One instance,
// owned by TForm1.
struct ProgramState {
    bool ShuttingDown = false;
    QString ErrorLogPath;
    QStringList SkipList;            // the skip list's patterns ("skiplist.dat")
    QStringList FavoriteList;        // the favourites' patterns ("favorite.dat")
    QStringList CommandLine;         // the program's arguments (targets to connect at start)
    QString FindText;                // the text of the last search
    Side SiteMenuSide = Side::Left;  // the side whose Connect drop-down was opened last
};

// The stop buttons' request and the remote file commands' choice of target. One instance,
// owned by TForm1.
struct RemoteCommandState {
    bool StopRequested = false;      // the stop buttons' request; the runner and the delete test it
    bool SelectionFromList = false;  // the delete or chmod works on the list selection, not a tree folder
    Side DeleteSide = Side::Right;   // the side of the running or last delete
};

// The two-day duplicate filter: yesterday's folder first, then today's. One instance, owned by
// TForm1.
struct TwoDayFilterState {
    int TwoDayState = 0;            // 0 none, 1 yesterday's folder filtering, 2 today's
    Side TwoDaySide = Side::Right;  // the side the two-day filter runs on
    QString TwoDayFolder;           // today's folder with its trailing separator
};
