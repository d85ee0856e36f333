#pragma once

#include "core/listing/ListingItem.h"

#include <vector>

// Columns of the remote lists.
namespace ListingColumn {
constexpr int Name = 0;
constexpr int Size = 1;
constexpr int Date = 2;
constexpr int Owner = 3;
constexpr int Group = 4;
constexpr int Attributes = 5;
constexpr int Count = 6;
}

// Comparators of the remote lists: negative when a sorts before b. Direction 0 is ascending for
// name, owner and group, largest first for size and newest first for date; direction 1 the
// reverse; any other direction leaves name, owner and group unordered and sorts size and date as
// direction 0. Name, owner and group compare the collation ranks (see computeSortRanks).
int ListCompareName(const ListingItem& a, const ListingItem& b, int direction);
int ListCompareOwner(const ListingItem& a, const ListingItem& b, int direction);
int ListCompareGroup(const ListingItem& a, const ListingItem& b, int direction);
int ListCompareSize(const ListingItem& a, const ListingItem& b, int direction);
int ListCompareDate(const ListingItem& a, const ListingItem& b, int direction);
int ListCompareKind(const ListingItem& a, const ListingItem& b, int direction);

// Gives every row its rank of name, owner or group under the locale's case-sensitive collation,
// once; later sorts compare integers. Rows that lack a rank (new rows) make the column re-ranked.
void computeSortRanks(std::vector<ListingItem>& rows, int column);

// The order a sort by column (0 to 4; any other column sorts by none) and direction gives,
// followed, when foldersFirst, by a sort by kind that keeps the order of equal kinds. Returns
// the permutation: result[newRow] = oldRow.
std::vector<int> sortOrder(std::vector<ListingItem>& rows, int column, int direction, bool foldersFirst);
// Puts the rows into that order (result[newRow] = oldRow) in place, moving each row once.
void applyOrder(std::vector<ListingItem>& rows, const std::vector<int>& order);
// Sorts the rows in place by that order.
void sortListing(std::vector<ListingItem>& rows, int column, int direction, bool foldersFirst);
