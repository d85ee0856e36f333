/*
 * Carries raw listing text into a list model as marked rows. splitListingText cuts the text into
 * lines, addLine parses and marks one line, and flush hands over what has gathered in pending_.
 * The last addLine must be followed by a flush, or its rows stay out of the model.
 */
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
{
}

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

std::vector<QByteArrayView> splitListingText(QByteArrayView text)
{
    // The views point into text, whose buffer must outlive them. "a\r\n\nb" gives "a", an empty
    // line and "b".
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(text.sliced(start, i - start));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.push_back(text.sliced(start));
    return lines;
}
