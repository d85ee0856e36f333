#include "mainwindow/ListingRowBuilder.h"

#include "mainwindow/RemoteListModel.h"

int listingMark(const ListingItem& item, const ListingMarkRules& rules)
{
    const std::optional<qint64> size = item.sizeKnown ? std::optional<qint64>(item.size) : std::nullopt;
    if (rules.skipList && rules.skipList->matchesSkip(item.name, item.kind, size, rules.skip))
        return ListingMark::Skip;
    if (rules.favoritesOn && rules.favoriteList && rules.favoriteList->matchesFavorite(item.name))
        return ListingMark::Favorite;
    return ListingMark::Plain;
}

ListingRowBuilder::ListingRowBuilder(RemoteListModel& model, ListingMarkRules rules, bool systIsWindowsNt,
                                     const QDateTime& now)
    : model_(model), rules_(rules), parser_(systIsWindowsNt, now)
{}

void ListingRowBuilder::addLine(QByteArrayView line)
{
    auto parsed = parser_.parse(line);
    if (!parsed)
        return;
    // The mark comes first because onEntry receives the finished row; the row is moved away only
    // after that call.
    parsed->item.mark = listingMark(parsed->item, rules_);
    if (onEntry)
        onEntry(*parsed);
    pending_.push_back(std::move(parsed->item));
}

void ListingRowBuilder::flush()
{
    model_.appendRows(std::move(pending_));
    pending_.clear();
}
