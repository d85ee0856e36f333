#pragma once

#include "core/Side.h"
#include "core/listing/ListingItem.h"
#include "platform/Color.h"

#include <QString>
#include <vector>

class QAbstractItemModel;

// What the duplicate filter needs of the main window: the two lists' rows, the match mode,
// the console, and the window's show of a run (gauge, panels, buttons, lists held still).
class DupeFilterHost {
public:
    virtual ~DupeFilterHost() = default;

    virtual const std::vector<ListingItem>& listedItems(Side side) = 0;  // the rows of the side's list
    virtual QAbstractItemModel& listedModel(Side side) = 0;              // the same rows, for their change signals
    virtual void removeListedRows(Side side, const std::vector<int>& rows) = 0;
    virtual bool exactMatch() = 0;  // "Exact Match" against "Partial Match"
    virtual void console(const QString& text, TColor color) = 0;

    // A run starts: the gauge counts up to gaugeMaximum, the lists stop repainting.
    virtual void showFilterStarted(int gaugeMaximum) = 0;
    virtual void showFilterProgress(int value, int maximum) = 0;
    // The lists repaint again and the gauge stands full; then the window is ready again.
    virtual void showFilterEnding() = 0;
    virtual void showFilterEnded() = 0;
};
