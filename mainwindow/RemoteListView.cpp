/*
 * Sets up a flat, multi-select row list over a model that the view itself owns, and turns the
 * selection into sorted row numbers for callers that act in list order.
 */
#include "mainwindow/RemoteListView.h"

#include "mainwindow/RemoteListModel.h"

#include <QHeaderView>

#include <algorithm>

RemoteListView::RemoteListView(QWidget* parent) : QTreeView(parent), model_(new RemoteListModel(this))
{
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    setDragEnabled(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setMinimumSectionSize(0);
}

QList<int> RemoteListView::selectedRowNumbers() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.append(i.row());
    // The selection model reports rows in selection order: picking row 7 and then row 2 can give
    // 7, 2. firstSelectedRow takes the first entry, so it depends on this sort.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int RemoteListView::firstSelectedRow() const
{
    const QList<int> rows = selectedRowNumbers();
    return rows.isEmpty() ? -1 : rows.first();
}

void RemoteListView::setShownWidth(int column, int width)
{
    setColumnHidden(column, width <= 0);
    if (width > 0)
        setColumnWidth(column, width);
}
