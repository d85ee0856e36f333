#pragma once

#include "core/queue/QueueEntry.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The transfer queue: the rows behind the queue list view. It owns the entries, answers the
// duplicate test in constant time and keeps the file and folder counts, so neither queueing a
// big folder nor the queue title each second walks the whole queue.
//
// The runner marks the entry it works on as active. Deleting, clearing and moving never touch
// the active entry, so the runner always removes the entry it actually transferred.
class QueueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using EntryId = quint64;

    enum Column { NameColumn = 0, TargetColumn = 1, SizeColumn = 2, ColumnCount = 3 };
    enum Role { KindRole = Qt::UserRole + 1, DirectionRole, EntryIdRole };

    explicit QueueModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int size() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    const QueueEntry& at(int row) const { return rows_[row].entry; }
    EntryId idAt(int row) const { return rows_[row].id; }
    int rowOf(EntryId id) const;  // -1 when gone
    QList<QueueEntry> entries() const;

    // False when an entry with exactly this source and exactly this target is queued.
    bool NotInQueue(const QString& source, const QString& target) const;

    EntryId append(const QueueEntry& entry);
    void appendAll(const QList<QueueEntry>& entries);  // one row insertion for the whole list
    EntryId insert(int row, const QueueEntry& entry);
    // Inserts the entries in their order before `row`, in one row insertion.
    void insertAll(int row, const QList<QueueEntry>& entries);
    // Appends unless NotInQueue says it is there already.
    bool appendIfNew(const QueueEntry& entry);

    // The entry the runner works on; 0 when none.
    void setActiveEntry(EntryId id) { active_ = id; }
    EntryId activeEntry() const { return active_; }
    bool isActiveRow(int row) const { return active_ != 0 && row >= 0 && row < size() && rows_[row].id == active_; }

    bool removeEntry(EntryId id);
    // Removes the given rows except the active entry; returns how many went.
    int removeRows(QList<int> rows);
    // Removes everything except the active entry.
    void clear();

    // A non-empty text becomes the target; an empty one changes nothing.
    bool setTarget(int row, const QString& target);
    // Move one row one place; returns its new row, or -1 when it may not move. While a run
    // works on the head, nothing moves above it and the head does not move down.
    int moveUp(int row, bool running);
    int moveDown(int row, bool running);

    int fileCount() const { return files_; }
    int folderCount() const { return size() - files_; }
    qint64 totalFileBytes() const;

    // The "Queue Summary" message text.
    QString summaryText() const;

signals:
    void queueChanged();

private:
    struct Row {
        EntryId id = 0;
        QueueEntry entry;
    };
    using Key = QPair<QString, QString>;

    void indexAdd(const QueueEntry& e);
    void indexRemove(const QueueEntry& e);
    Row makeRow(const QueueEntry& e);

    QList<Row> rows_;
    QHash<Key, int> pairs_;
    int files_ = 0;
    EntryId nextId_ = 1;
    EntryId active_ = 0;
};

// The number formed by the digits of a size text ("1,234" is 1234); 0 when it has none.
qint64 sizeTextToBytes(const QString& sizeText);
