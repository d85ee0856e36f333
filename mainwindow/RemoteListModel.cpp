/*
 * Serves the rows of one remote listing to Qt views as a flat table. Cell text, icons and colours
 * are worked out from the stored ListingItem when a view asks for them. Every change to the rows
 * is wrapped in the matching Qt signals, so that views and persistent indexes follow. Batches are
 * appended as one insertion, sorting remaps the persistent indexes, and removal chooses between
 * single runs and a full reset.
 */
#include "mainwindow/RemoteListModel.h"

#include "core/listing/ListingSort.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

RemoteListModel::RemoteListModel(QObject* parent) : QAbstractTableModel(parent) {}

int RemoteListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : int(rows_.size());
}

int RemoteListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ListingColumn::Count;
}

QVariant RemoteListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const ListingItem& r = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ListingColumn::Name: return r.name;
        case ListingColumn::Size: return r.sizeText();
        case ListingColumn::Date: return r.dateText();
        case ListingColumn::Owner: return r.owner;
        case ListingColumn::Group: return r.group;
        case ListingColumn::Attributes: return r.attributes;
        }
        return {};
    case Qt::DecorationRole:
        // The range check protects the lookup in the four-element icons_, whose order (parent,
        // folder, link, file) is indexed directly by kind.
        if (index.column() != ListingColumn::Name || r.kind < 0 || r.kind > 3)
            return {};
        if (!iconsLoaded_) {
            QStyle* style = QApplication::style();
            icons_ = {style->standardIcon(QStyle::SP_FileDialogToParent), style->standardIcon(QStyle::SP_DirIcon),
                      style->standardIcon(QStyle::SP_FileLinkIcon), style->standardIcon(QStyle::SP_FileIcon)};
            iconsLoaded_ = true;
        }
        return icons_[size_t(r.kind)];
    case Qt::ForegroundRole:
        if (r.isParentRow())
            return {};
        // A mark's colour wins over the grey of a cut row. A skip row falls through to the cut
        // check while the skip list is off.
        if (r.mark != ListingMark::Plain && markColors_) {
            const MarkColors colors = markColors_();
            if (r.mark == ListingMark::Skip && colors.skipOn)
                return colors.skip;
            if (r.mark == ListingMark::Favorite)
                return colors.favorite;
        }
        if (r.cut)
            return QColor(Qt::gray);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == ListingColumn::Size)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant RemoteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole && section == ListingColumn::Size)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The titles are indexed by column number, so their order and count must match ListingColumn.
    static const char* const titles[] = {"Name", "Size", "Date", "Owner", "Group", "Attrib"};
    return section >= 0 && section < ListingColumn::Count ? QString::fromLatin1(titles[section]) : QVariant();
}

Qt::ItemFlags RemoteListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void RemoteListModel::clear()
{
    beginResetModel();
    rows_.clear();
    // clear alone would keep the capacity of a large listing allocated.
    rows_.shrink_to_fit();
    endResetModel();
}

void RemoteListModel::appendRows(std::vector<ListingItem>&& rows)
{
    // An empty batch would announce a range whose last row lies before its first.
    if (rows.empty())
        return;
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
    rows.clear();
}

void RemoteListModel::sortBy(int column, int direction, bool foldersFirst)
{
    if (rows_.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // order[new] gives the old row, while the indexes need the reverse. With order {2, 0, 1},
    // newRowOf becomes {1, 2, 0}: old row 2 moves to the top.
    const std::vector<int> order = sortOrder(rows_, column, direction, foldersFirst);
    std::vector<int> newRowOf(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        newRowOf[size_t(order[i])] = int(i);
    applyOrder(rows_, order);
    // Read after layoutAboutToBeChanged, because views may create persistent indexes for their
    // selection in answer to that signal.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newRowOf[size_t(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RemoteListModel::setCut(int row, bool cut)
{
    // An unchanged flag emits nothing, which spares the view a repaint.
    if (row < 0 || row >= int(rows_.size()) || rows_[size_t(row)].cut == cut)
        return;
    rows_[size_t(row)].cut = cut;
    emit dataChanged(index(row, 0), index(row, ListingColumn::Count - 1), {Qt::ForegroundRole});
}

void RemoteListModel::removeRowsAt(std::vector<int> rows)
{
    // Sorted, unique and in-range rows are what both branches rely on: the reserve below subtracts
    // their count, and the runs are found by neighbours differing by 1.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= int(rows_.size()); }),
               rows.end());
    if (rows.size() > 64) {
        // Many scattered rows: compact once instead of shifting the vector per run.
        beginResetModel();
        std::vector<ListingItem> kept;
        kept.reserve(rows_.size() - rows.size());
        // Points at the next row to drop; since rows is sorted, one walk through both vectors is
        // enough.
        size_t next = 0;
        for (size_t i = 0; i < rows_.size(); ++i) {
            if (next < rows.size() && rows[next] == int(i))
                ++next;
            else
                kept.push_back(std::move(rows_[i]));
        }
        rows_ = std::move(kept);
        endResetModel();
        return;
    }
    // Contiguous runs from the end, so the indices of the remaining runs stay valid.
    for (size_t end = rows.size(); end > 0;) {
        // For rows {2, 3, 7} the first round removes 7 to 7 and the second 2 to 3.
        size_t begin = end - 1;
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1)
            --begin;
        const int first = rows[begin], last = rows[end - 1];
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        end = begin;
    }
}

int RemoteListModel::findCaption(const QString& name) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}
