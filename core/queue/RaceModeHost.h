#pragma once

#include "core/Side.h"
#include "platform/Color.h"

#include <QString>

struct SideState;

// What the race mode needs of the main window: the "&Race" switch, the two sides, the
// duplicate filter and the queue.
class RaceModeHost {
public:
    virtual ~RaceModeHost() = default;

    virtual bool raceChecked() = 0;
    virtual void uncheckRace() = 0;
    virtual SideState& sideState(Side side) = 0;
    virtual bool connected(Side side) = 0;
    virtual int listedCount(Side side) = 0;  // rows of the side's remote list
    virtual void console(const QString& text, TColor color) = 0;

    virtual bool dupeFilterRunning() = 0;
    virtual void runDupeFilter() = 0;  // the remove-duplicates command
    virtual bool queueRunning() = 0;
    virtual void queueAllSiteToSite(Side from) = 0;  // every row of the side's list toward the other
    virtual int queueSize() = 0;
    virtual void runQueue() = 0;  // returns when the run has ended
    virtual qint64 filesMovedInLastRun() = 0;
    virtual bool stopRequested() = 0;
};
