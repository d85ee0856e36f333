/*
 * Builds the summary text under a list and searches its rows by name, both in one pass over the
 * rows and without changing them.
 */
#include "core/listing/ListSummary.h"

#include <algorithm>

QString listSummaryText(const std::vector<ListingItem>& rows, const QList<int>& selectedRows)
{
    qint64 folders = 0, files = 0, selected = 0, selectedBytes = 0;
    for (const ListingItem& r : rows) {
        if (r.kind == ListingKind::File)
            ++files;
        else if (r.isFolderLike())
            ++folders;
    }
    for (int i : selectedRows) {
        // Indices outside the rows are skipped, so a selection that outlived its list is harmless
        // here.
        if (i < 0 || i >= int(rows.size()) || rows[size_t(i)].isParentRow())
            continue;
        ++selected;
        // A row of unknown size still counts as selected but adds no bytes.
        if (rows[size_t(i)].sizeKnown)
            selectedBytes += rows[size_t(i)].size;
    }
    QString text = QString::number(folders) + " folder(s), " + QString::number(files) + " file(s), "
                   + QString::number(folders + files);
    if (selected == 0)
        return text + " total";
    return text + " total, " + QString::number(selected) + " selected  (" + formatThousands(selectedBytes) + " bytes)";
}

int findRowContaining(const std::vector<ListingItem>& rows, const QString& text, int from)
{
    if (text.isEmpty())
        return -1;
    // A negative from starts at row 0; one past the end finds nothing. The search does not wrap
    // round.
    for (int i = std::max(0, from); i < int(rows.size()); ++i)
        if (rows[size_t(i)].name.contains(text, Qt::CaseInsensitive))
            return i;
    return -1;
}
