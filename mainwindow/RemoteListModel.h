#pragma once

#include "core/listing/ListingItem.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

// The rows of one remote list. Rows are appended in batches and sorted in one pass, so a
// listing of a hundred thousand entries never relayouts the view per row.
class RemoteListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RemoteListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const std::vector<ListingItem>& items() const { return rows_; }
    const ListingItem& item(int row) const { return rows_[size_t(row)]; }
    int count() const { return int(rows_.size()); }

    void clear();
    void appendRows(std::vector<ListingItem>&& rows);
    // Room for `rows` rows in all, so that a listing of known length is never moved while it grows.
    void reserve(int rows) { rows_.reserve(size_t(std::max(rows, 0))); }
    // Sorts by column (0 to 4; other values by none) and direction, then, when foldersFirst, by
    // kind keeping the order of equal kinds. Selection and current row follow their rows.
    void sortBy(int column, int direction, bool foldersFirst);

    void setCut(int row, bool cut);
    // Removes the given rows (any order) in one pass.
    void removeRowsAt(std::vector<int> rows);
    // The first row whose caption equals name regardless of letter case, or -1.
    int findCaption(const QString& name) const;

    // Text colours of marked rows, asked for when a row is drawn: skip rows only while the skip
    // list is on; other rows keep the list's own colour.
    struct MarkColors {
        bool skipOn = false;
        QColor skip{Qt::red};
        QColor favorite{Qt::red};
    };
    void setMarkColorSource(std::function<MarkColors()> source) { markColors_ = std::move(source); }

private:
    std::vector<ListingItem> rows_;
    std::function<MarkColors()> markColors_;
    mutable std::array<QIcon, 4> icons_;
    mutable bool iconsLoaded_ = false;
};
