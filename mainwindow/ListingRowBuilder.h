#pragma once

#include "core/listing/ListingLineParser.h"
#include "core/listing/RawListing.h"
#include "core/settings/NamePatternList.h"

#include <functional>
#include <vector>

class RemoteListModel;

// What marks a listing's rows: the two pattern lists and the switches that gate them.
struct ListingMarkRules {
    const NamePatternList* skipList = nullptr;
    const NamePatternList* favoriteList = nullptr;
    SkipRules skip;
    bool favoritesOn = false;
};

// Turns the lines of one listing into marked rows of a list model. Rows wait in a batch and
// reach the model on flush(), which the listing calls at its pump points and at the end.
class ListingRowBuilder {
public:
    ListingRowBuilder(RemoteListModel& model, ListingMarkRules rules, bool systIsWindowsNt, const QDateTime& now);

    // Parses one raw line (no line end). Every row it gives is passed, marked, to onEntry (when
    // set) before it is queued: the folder tree takes its nodes from there.
    void addLine(QByteArrayView line);
    void flush();
    int pendingRows() const { return int(pending_.size()); }

    std::function<void(const ParsedListingLine&)> onEntry;

private:
    RemoteListModel& model_;
    ListingMarkRules rules_;
    ListingLineParser parser_;
    std::vector<ListingItem> pending_;
};

// The mark of a row: skip, else favourite (while "Favorites" is on), else plain.
int listingMark(const ListingItem& item, const ListingMarkRules& rules);
