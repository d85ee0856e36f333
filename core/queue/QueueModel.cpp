/*
 * Holds the queue's rows for a table view, along with an index of source and target pairs and a
 * count of files. Rows that are added, removed or given a new target pass through indexAdd and
 * indexRemove, so the duplicate test and the counts need no walk over the rows. Insertions,
 * removals and moves are wrapped in Qt's begin and end calls, with queueChanged emitted after
 * them. Row numbers shift as the queue changes, so the id is the lasting handle to an entry.
 */
#include "core/queue/QueueModel.h"

#include "core/TextUtils.h"
#include "core/queue/TransferTexts.h"

#include <algorithm>

QueueModel::QueueModel(QObject* parent) : QAbstractTableModel(parent) {}

int QueueModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: Qt asks with a valid parent for a row's children, and there are none.
    return parent.isValid() ? 0 : size();
}
int QueueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QueueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    const Row& r = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn: return r.entry.source;
        case TargetColumn: return r.entry.target;
        case SizeColumn: return r.entry.size;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case KindRole: return r.entry.kind;
    case DirectionRole: return int(r.entry.direction);
    case EntryIdRole: return r.id;
    }
    return {};
}

QVariant QueueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The trailing blanks widen the columns before any entry is sized into them.
    switch (section) {
    case NameColumn: return QStringLiteral("Name                ");
    case TargetColumn: return QStringLiteral("Target       ");
    case SizeColumn: return QStringLiteral("Size");
    }
    return {};
}

int QueueModel::rowOf(EntryId id) const
{
    for (int i = 0; i < size(); ++i)
        if (rows_[i].id == id)
            return i;
    return -1;
}

QList<QueueEntry> QueueModel::entries() const
{
    QList<QueueEntry> out;
    out.reserve(size());
    for (const Row& r : rows_)
        out.append(r.entry);
    return out;
}

bool QueueModel::NotInQueue(const QString& source, const QString& target) const
{
    return !pairs_.contains(Key(source, target));
}

// The value counts the entries with this pair, because append and insert accept duplicates. With
// two equal entries it is 2, and removing one leaves 1, so NotInQueue still answers false.
void QueueModel::indexAdd(const QueueEntry& e)
{
    ++pairs_[Key(e.source, e.target)];
    if (e.isFile())
        ++files_;
}

void QueueModel::indexRemove(const QueueEntry& e)
{
    auto it = pairs_.find(Key(e.source, e.target));
    if (it != pairs_.end() && --it.value() == 0)
        pairs_.erase(it);
    if (e.isFile())
        --files_;
}

// Ids count up from 1 and are not reused, even after clear, so 0 can mean no entry and an old id
// cannot match a newer row. The entry is indexed here already, so the caller must put the row into
// rows_.
QueueModel::Row QueueModel::makeRow(const QueueEntry& e)
{
    indexAdd(e);
    return Row{nextId_++, e};
}

QueueModel::EntryId QueueModel::append(const QueueEntry& entry)
{
    return insert(size(), entry);
}

void QueueModel::appendAll(const QList<QueueEntry>& entries)
{
    insertAll(size(), entries);
}

void QueueModel::insertAll(int row, const QList<QueueEntry>& entries)
{
    if (entries.isEmpty())
        return;
    row = std::clamp(row, 0, size());
    // Qt takes the first and last new row, both included: 3 entries at row 5 announce 5 to 7.
    beginInsertRows({}, row, row + int(entries.size()) - 1);
    QList<Row> added;
    added.reserve(entries.size());
    for (const QueueEntry& e : entries)
        added.append(makeRow(e));
    // Opening the whole gap at once shifts the rows behind it a single time.
    rows_.insert(row, entries.size(), Row{});
    std::move(added.begin(), added.end(), rows_.begin() + row);
    endInsertRows();
    emit queueChanged();
}

QueueModel::EntryId QueueModel::insert(int row, const QueueEntry& entry)
{
    row = std::clamp(row, 0, size());
    beginInsertRows({}, row, row);
    rows_.insert(row, makeRow(entry));
    endInsertRows();
    emit queueChanged();
    return rows_[row].id;
}

bool QueueModel::appendIfNew(const QueueEntry& entry)
{
    if (!NotInQueue(entry.source, entry.target))
        return false;
    append(entry);
    return true;
}

bool QueueModel::removeEntry(EntryId id)
{
    const int row = rowOf(id);
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    indexRemove(rows_[row].entry);
    rows_.removeAt(row);
    endRemoveRows();
    if (id == active_)
        active_ = 0;
    emit queueChanged();
    return true;
}

// Works on sorted, distinct row numbers from the end, so a removal leaves the lower numbers valid.
// Rows 2, 3, 4 and 7 go as 7, then 2 to 4, and the result is 4. With row 3 active, 7, 4 and 2 go
// singly and the result is 3.
int QueueModel::removeRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    int removed = 0;
    // From the last to the first, in runs of adjacent rows, so big selections stay cheap.
    int i = int(rows.size()) - 1;
    while (i >= 0) {
        const int last = rows[i];
        if (last < 0 || last >= size() || isActiveRow(last)) {
            --i;
            continue;
        }
        int first = last;
        while (i > 0 && rows[i - 1] == first - 1 && !isActiveRow(first - 1)) {
            --i;
            --first;
        }
        --i;
        beginRemoveRows({}, first, last);
        for (int r = last; r >= first; --r) {
            indexRemove(rows_[r].entry);
            rows_.removeAt(r);
        }
        endRemoveRows();
        removed += last - first + 1;
    }
    if (removed)
        emit queueChanged();
    return removed;
}

void QueueModel::clear()
{
    // The active row keeps its id, so the runner can still find and remove it after the reset.
    const int activeRow = active_ ? rowOf(active_) : -1;
    beginResetModel();
    QList<Row> kept;
    if (activeRow >= 0)
        kept.append(rows_[activeRow]);
    rows_ = kept;
    pairs_.clear();
    files_ = 0;
    for (const Row& r : rows_)
        indexAdd(r.entry);
    endResetModel();
    emit queueChanged();
}

bool QueueModel::setTarget(int row, const QString& target)
{
    if (row < 0 || row >= size() || target.isEmpty() || isActiveRow(row))
        return false;
    QueueEntry& entry = rows_[row].entry;
    if (target == entry.target)
        return true;  // unchanged: a server name keeps its bytes
    // The pair index is keyed by the target, so the old pair must leave before the text changes.
    indexRemove(entry);
    entry.target = target;
    entry.targetBytes.clear();  // a typed path goes out as its UTF-8
    indexAdd(entry);
    emit dataChanged(index(row, TargetColumn), index(row, TargetColumn));
    emit queueChanged();
    return true;
}

int QueueModel::moveUp(int row, bool running)
{
    // Neither row of the swap may be active, or the active entry would change its place.
    if (row <= 0 || row >= size() || (running && row == 1) || isActiveRow(row) || isActiveRow(row - 1))
        return -1;
    beginMoveRows({}, row, row, {}, row - 1);
    rows_.move(row, row - 1);
    endMoveRows();
    emit queueChanged();
    return row - 1;
}

int QueueModel::moveDown(int row, bool running)
{
    if (row < 0 || row >= size() || (running && row == 0) || isActiveRow(row))
        return -1;
    if (row == size() - 1)
        return row;  // the last entry stays last
    if (isActiveRow(row + 1))
        return -1;
    // Qt wants the row before which the moved one lands, counted before the move: row 3 goes
    // before row 5 and ends up at 4. Passing row + 1 would mean no move, which Qt refuses.
    beginMoveRows({}, row, row, {}, row + 2);
    rows_.move(row, row + 1);
    endMoveRows();
    emit queueChanged();
    return row + 1;
}

// Walks all rows and parses each file's size text; folder entries add nothing, whatever size they
// show.
qint64 QueueModel::totalFileBytes() const
{
    qint64 total = 0;
    for (const Row& r : rows_)
        if (r.entry.isFile())
            total += sizeTextToBytes(r.entry.size);
    return total;
}

QString QueueModel::summaryText() const
{
    return QStringLiteral("Queue Summary\n\nFiles: %1\nDirs:  %2\nSize:  %3 bytes")
        .arg(fileCount())
        .arg(folderCount())
        .arg(formatGrouped(totalFileBytes()));
}

qint64 sizeTextToBytes(const QString& sizeText)
{
    return DigitsOnly(sizeText).toLongLong();  // no digits, or more than fit, count as 0
}
