#include "core/listing/ListingSort.h"

#include "core/listing/ByteTexts.h"
#include "core/listing/CollationKeys.h"
#include "core/listing/OnThreads.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace {

int threeWay(qint64 a, qint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int byRank(int a, int b, int direction)
{
    if (direction == 0)
        return threeWay(a, b);
    if (direction == 1)
        return threeWay(b, a);
    return 0;
}

qint64 sizeKey(const ListingItem& item)
{
    return item.isParentRow() || !item.sizeKnown ? -1 : item.size;
}

int& rankOf(ListingItem& item, int column)
{
    return column == ListingColumn::Name    ? item.nameRank
           : column == ListingColumn::Owner ? item.ownerRank
                                            : item.groupRank;
}

const QString& textOf(const ListingItem& item, int column)
{
    return column == ListingColumn::Name ? item.name : column == ListingColumn::Owner ? item.owner : item.group;
}

// Each text's rank under the collation: 0 for the first, equal texts alike, no gaps. Used where
// the locale's keys cannot be laid out as bytes (collationKeys); comparing the keys is most of
// what ranking a long listing costs, so a long list is sorted in parts on a few threads (the
// keys are only read), the parts are merged pairwise, the merges of one round side by side, and
// neighbours are compared in parts too.
std::vector<int> collationRanks(const std::vector<const QString*>& texts)
{
    const size_t n = texts.size();
    const size_t parts = sharesFor(n);
    std::vector<size_t> bounds;
    for (size_t p = 0; p <= parts; ++p)
        bounds.push_back(n * p / parts);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::vector<QCollatorSortKey> keys;
    const auto less = [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; };
    // The keys are made here, not on the workers: what a worker allocates stays in its own
    // arena after the listing, and the program's resident size would grow with each refresh.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    keys.reserve(n);
    for (const QString* t : texts)
        keys.push_back(collator.sortKey(*t));
    onThreads(parts, [&](size_t p) {
        std::sort(order.begin() + std::ptrdiff_t(bounds[p]), order.begin() + std::ptrdiff_t(bounds[p + 1]), less);
    });
    for (size_t width = 1; width < parts; width *= 2) {
        const size_t merges = (parts - width + 2 * width - 1) / (2 * width);
        onThreads(merges, [&](size_t m) {
            const size_t first = m * 2 * width;
            const auto at = [&](size_t p) { return order.begin() + std::ptrdiff_t(bounds[std::min(p, parts)]); };
            std::inplace_merge(at(first), at(first + width), at(first + 2 * width), less);
        });
    }
    std::vector<char> differs(n, 0);
    onThreads(parts, [&](size_t p) {
        for (size_t k = std::max<size_t>(bounds[p], 1); k < bounds[p + 1]; ++k)
            differs[k] = keys[size_t(order[k - 1])].compare(keys[size_t(order[k])]) != 0;
    });
    std::vector<int> rankOfText(n);
    int rank = 0;
    for (size_t k = 0; k < n; ++k) {
        rank += differs[k];
        rankOfText[size_t(order[k])] = rank;
    }
    return rankOfText;
}

// The C locale collates by the texts' UTF-8 bytes (compared as memory, then by length), so no
// collation key is made there.
std::vector<int> byteRanks(const std::vector<const QString*>& texts)
{
    return ByteTexts::utf8(texts).ranks();
}

}  // namespace

int ListCompareName(const ListingItem& a, const ListingItem& b, int direction)
{
    return byRank(a.nameRank, b.nameRank, direction);
}

int ListCompareOwner(const ListingItem& a, const ListingItem& b, int direction)
{
    return byRank(a.ownerRank, b.ownerRank, direction);
}

int ListCompareGroup(const ListingItem& a, const ListingItem& b, int direction)
{
    return byRank(a.groupRank, b.groupRank, direction);
}

int ListCompareSize(const ListingItem& a, const ListingItem& b, int direction)
{
    return direction == 1 ? threeWay(sizeKey(a), sizeKey(b)) : threeWay(sizeKey(b), sizeKey(a));
}

int ListCompareDate(const ListingItem& a, const ListingItem& b, int direction)
{
    // The parent row stays in front whichever way the dates run.
    if (a.isParentRow() || b.isParentRow())
        return int(b.isParentRow()) - int(a.isParentRow());
    return direction == 1 ? threeWay(a.dateKey(), b.dateKey()) : threeWay(b.dateKey(), a.dateKey());
}

int ListCompareKind(const ListingItem& a, const ListingItem& b, int)
{
    return threeWay(a.kind, b.kind);
}

void computeSortRanks(std::vector<ListingItem>& rows, int column)
{
    if (std::all_of(rows.begin(), rows.end(), [&](ListingItem& r) { return rankOf(r, column) >= 0; }))
        return;
    // Owners and groups repeat: each distinct text is ranked once. Names are nearly all distinct,
    // so each row's name is its own text (equal names still get equal keys, hence one rank).
    std::vector<const QString*> texts;
    std::vector<int> textOfRow(rows.size());
    if (column == ListingColumn::Name) {
        texts.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            texts.push_back(&rows[i].name);
            textOfRow[i] = int(i);
        }
    } else {
        QHash<QString, int> index;
        for (size_t i = 0; i < rows.size(); ++i) {
            const QString& t = textOf(rows[i], column);
            auto it = index.constFind(t);
            if (it == index.constEnd()) {
                it = index.insert(t, int(texts.size()));
                texts.push_back(&t);
            }
            textOfRow[i] = *it;
        }
    }
    const QLocale locale;
    std::vector<int> rankOfText;
    if (locale.language() == QLocale::C)
        rankOfText = byteRanks(texts);
    else if (const std::optional<ByteTexts> keys = collationKeys(texts, locale))
        rankOfText = keys->ranks();
    else
        rankOfText = collationRanks(texts);
    for (size_t i = 0; i < rows.size(); ++i)
        rankOf(rows[i], column) = rankOfText[textOfRow[i]];
}

std::vector<int> sortOrder(std::vector<ListingItem>& rows, int column, int direction, bool foldersFirst)
{
    if (column == ListingColumn::Name || column == ListingColumn::Owner || column == ListingColumn::Group)
        computeSortRanks(rows, column);
    // One compact key per row, taken once, so the sort never touches the rows themselves. The keys
    // order exactly as the comparators above; a sort by kind that keeps the order of equal kinds
    // is the same as sorting by (kind, key).
    struct Keyed {
        qint64 key;
        int kind;
        int row;
    };
    std::vector<Keyed> keyed(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ListingItem& r = rows[i];
        qint64 key = 0;
        switch (column) {
        case ListingColumn::Name:
        case ListingColumn::Owner:
        case ListingColumn::Group: {
            const int rank = column == ListingColumn::Name    ? r.nameRank
                             : column == ListingColumn::Owner ? r.ownerRank
                                                              : r.groupRank;
            key = direction == 0 ? rank : (direction == 1 ? -rank : 0);
            break;
        }
        case ListingColumn::Size: key = direction == 1 ? sizeKey(r) : -sizeKey(r); break;
        case ListingColumn::Date:
            key = r.isParentRow() ? std::numeric_limits<qint64>::min() : (direction == 1 ? r.dateKey() : -r.dateKey());
            break;
        default: break;
        }
        keyed[i] = {key, foldersFirst ? r.kind : 0, int(i)};
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.kind != b.kind ? a.kind < b.kind : a.key < b.key; });
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].row;
    return order;
}

void applyOrder(std::vector<ListingItem>& rows, const std::vector<int>& order)
{
    // Follows each cycle of the permutation; a second vector of a long listing's rows would
    // cost its whole size in fresh pages. The rows a cycle reaches next lie anywhere: a few
    // steps ahead they are asked for early, so that moving one row does not wait for memory.
    constexpr int kAhead = 4;
    std::vector<int> from = order;
    for (size_t i = 0; i < from.size(); ++i) {
        if (size_t(from[i]) == i)
            continue;
        ListingItem first = std::move(rows[i]);
        size_t j = i;
        size_t ahead = i;
        for (int step = 0; step < kAhead; ++step)
            ahead = size_t(from[ahead]);
        for (;;) {
            const size_t k = size_t(from[j]);
            from[j] = int(j);
            if (k == i)
                break;
            if (ahead != i) {
                __builtin_prefetch(&rows[ahead]);
                __builtin_prefetch(reinterpret_cast<const char*>(&rows[ahead]) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(&rows[ahead]) + sizeof(ListingItem) - 1);
                ahead = size_t(from[ahead]);
            }
            rows[j] = std::move(rows[k]);
            j = k;
        }
        rows[j] = std::move(first);
    }
}

void sortListing(std::vector<ListingItem>& rows, int column, int direction, bool foldersFirst)
{
    applyOrder(rows, sortOrder(rows, column, direction, foldersFirst));
}
