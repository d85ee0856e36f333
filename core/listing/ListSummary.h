#pragma once

#include "core/listing/ListingItem.h"

#include <QList>
#include <QString>

#include <vector>

// The summary under a remote list: "<folders> folder(s), <files> file(s), <total> total" and,
// with a selection, ", <n> selected  (<bytes> bytes)". Links count as folders, the parent row
// as neither; sizes add up in 64 bits.
QString listSummaryText(const std::vector<ListingItem>& rows, const QList<int>& selectedRows);

// The first row at or after from whose name contains text, ignoring letter case; -1 when none.
// An empty text finds nothing.
int findRowContaining(const std::vector<ListingItem>& rows, const QString& text, int from);
