/*
 * Tests QueueModel by itself, without a window: the duplicate check on source and target, removal,
 * moves, target edits, totals and row signals. The duplicate check must keep pace with removals
 * and edits, and the entry being worked on is protected from bulk removal until it is removed by
 * its id. Small helpers build entries under fixed /src/ and /dst/ folders, so that expected orders
 * can be written as short names.
 */
#include "core/queue/QueueModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QueueEntry file(const QString& name, const QString& size = "1,000", QueueDirection d = qdFxpLeftToRight)
{
    return QueueEntry{"/src/" + name, "/dst/" + name, size, qkFile, d};
}

// A folder entry has no size, and its target is the parent folder without the name.
QueueEntry folder(const QString& name)
{
    return QueueEntry{"/src/" + name, "/dst/", "", qkFolder, qdFxpLeftToRight};
}

QStringList names(const QueueModel& m)
{
    QStringList out;
    // mid(5) drops the five characters of "/src/", so "/src/a" becomes "a".
    for (const QueueEntry& e : m.entries())
        out << e.source.mid(5);
    return out;
}

void fill(QueueModel& m, const QStringList& list)
{
    for (const QString& n : list)
        m.append(file(n));
}

}

TEST(QueueModel, NotInQueueIsExactOnSourceAndTarget)
{
    QueueModel m;
    EXPECT_TRUE(m.appendIfNew(file("a")));
    EXPECT_FALSE(m.appendIfNew(file("a")));
    EXPECT_FALSE(m.NotInQueue("/src/a", "/dst/a"));
    // A difference in case, or one trailing blank as on the next line, makes a new entry.
    EXPECT_TRUE(m.NotInQueue("/src/A", "/dst/a"));
    EXPECT_TRUE(m.NotInQueue("/src/a", "/dst/a "));
    // The same source under another name (Transfer As) is a second entry.
    EXPECT_TRUE(m.appendIfNew(QueueEntry{"/src/a", "/dst/renamed", "1", qkFile, qdFxpLeftToRight}));
    EXPECT_EQ(m.size(), 2);
    // The index follows removals and target edits.
    m.removeRows({0});
    // A removed pair must be free to queue again.
    EXPECT_TRUE(m.NotInQueue("/src/a", "/dst/a"));
    ASSERT_TRUE(m.setTarget(0, "/dst/other"));
    EXPECT_TRUE(m.NotInQueue("/src/a", "/dst/renamed"));
    EXPECT_FALSE(m.NotInQueue("/src/a", "/dst/other"));
}

TEST(QueueModel, ModelViewColumnsAndRoles)
{
    QueueModel m;
    m.append(QueueEntry{"/pub/x", "/in/x", "1,234", qkFile, qdFxpRightToLeft});
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Name                ");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Target       ");
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "Size");
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), "/pub/x");
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "/in/x");
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "1,234");
    // The roles give the enum values as plain integers, so renumbering qkFile or qdFxpRightToLeft
    // would fail here.
    EXPECT_EQ(m.data(m.index(0, 0), QueueModel::KindRole).toInt(), 3);
    EXPECT_EQ(m.data(m.index(0, 0), QueueModel::DirectionRole).toInt(), 1);
}

TEST(QueueModel, DeleteSelectionAndClearSpareTheActiveEntry)
{
    QueueModel m;
    fill(m, {"a", "b", "c", "d", "e"});
    // The rows come unsorted and mean positions before the call: 4, 1 and 2 are "e", "b" and "c".
    // Removing them one after another in the given order would hit the wrong entries, since each
    // removal shifts the rows behind it.
    EXPECT_EQ(m.removeRows({4, 1, 2}), 3);
    EXPECT_EQ(names(m), (QStringList{"a", "d"}));

    // The active entry is held by id, because its row can change.
    m.setActiveEntry(m.idAt(0));
    // Both rows are asked for but only "d" goes; the result counts real removals.
    EXPECT_EQ(m.removeRows({0, 1}), 1);
    EXPECT_EQ(names(m), QStringList{"a"});
    m.append(file("f"));
    m.clear();
    EXPECT_EQ(names(m), QStringList{"a"});
    // The spared entry has to stay in the duplicate check too.
    EXPECT_FALSE(m.NotInQueue("/src/a", "/dst/a"));

    // Once the runner is done with it, the entry goes like any other.
    EXPECT_TRUE(m.removeEntry(m.activeEntry()));
    // Id 0 stands for no active entry.
    EXPECT_EQ(m.activeEntry(), 0u);
    m.append(file("g"));
    m.clear();
    EXPECT_TRUE(m.isEmpty());
    EXPECT_TRUE(m.NotInQueue("/src/g", "/dst/g"));
}

TEST(QueueModel, MoveUpAndDownTable)
{
    const struct {
        bool up;
        int row;
        // While the queue runs, row 0 is fixed: row 1 can't move up past it, but row 2 can still
        // move up to 1.
        bool running;
        // The entry's row afterwards, or -1 for a refused move. Moving the last row down is not
        // refused: it returns 3, its own row.
        int expectedRow;
        const char* order;
    } cases[] = {
        {true, 2, false, 1, "a c b d"},  {true, 0, false, -1, "a b c d"},
        {true, 1, false, 0, "b a c d"},  {true, 1, true, -1, "a b c d"},  // the head is being worked on
        {true, 2, true, 1, "a c b d"},   {false, 1, false, 2, "a c b d"},
        {false, 3, false, 3, "a b c d"},  // the last stays last
        {false, 0, true, -1, "a b c d"}, {false, 0, false, 1, "b a c d"},
    };
    // A new model per case, so that one move can't affect the next.
    for (const auto& c : cases) {
        QueueModel m;
        fill(m, {"a", "b", "c", "d"});
        const int row = c.up ? m.moveUp(c.row, c.running) : m.moveDown(c.row, c.running);
        EXPECT_EQ(row, c.expectedRow) << c.up << c.row << c.running;
        EXPECT_EQ(names(m).join(' '), QString::fromLatin1(c.order)) << c.up << c.row << c.running;
    }
}

TEST(QueueModel, EditTargetKeepsTargetOnEmptyAnswer)
{
    QueueModel m;
    fill(m, {"a"});
    EXPECT_FALSE(m.setTarget(0, ""));
    EXPECT_EQ(m.at(0).target, "/dst/a");
    EXPECT_TRUE(m.setTarget(0, "/elsewhere/a"));
    EXPECT_EQ(m.at(0).target, "/elsewhere/a");
    // The model has one row, so row 5 is refused instead of being accessed.
    EXPECT_FALSE(m.setTarget(5, "x"));

    // A server name that is not UTF-8 keeps its bytes while its shown text is kept.
    QueueEntry latin;
    // The single byte e9 is no valid UTF-8, so the name can't be rebuilt from its shown text
    // alone.
    latin.setRemoteSource("/pub/caf\xe9");
    latin.setRemoteTarget("/in/caf\xe9");
    m.append(latin);
    // Putting back the shown text unchanged must keep the original bytes. A different text, as
    // below, is encoded anew as UTF-8, where the letter takes the two bytes c3 a9.
    EXPECT_TRUE(m.setTarget(1, m.at(1).target));
    EXPECT_EQ(m.at(1).targetWire(), QByteArray("/in/caf\xe9"));
    EXPECT_TRUE(m.setTarget(1, "/in/caf\u00e9 2"));
    EXPECT_EQ(m.at(1).targetWire(), QByteArray("/in/caf\xc3\xa9 2"));
}

TEST(QueueModel, SummaryCountsFilesFoldersAnd64BitSizes)
{
    QueueModel m;
    EXPECT_EQ(m.summaryText(), "Queue Summary\n\nFiles: 0\nDirs:  0\nSize:  0 bytes");
    m.append(file("a", "3,000,000,000"));
    m.append(file("b", "2,500,000,000"));
    m.append(folder("c"));
    // A link is counted with the folders: "c" and "l" make two.
    m.append(QueueEntry{"/src/l", "/dst/", "", qkLink, qdFxpLeftToRight});
    EXPECT_EQ(m.fileCount(), 2);
    EXPECT_EQ(m.folderCount(), 2);
    // 3,000,000,000 and 2,500,000,000 add up to more than 32 bits can hold.
    EXPECT_EQ(m.summaryText(), "Queue Summary\n\nFiles: 2\nDirs:  2\nSize:  5,500,000,000 bytes");
}

TEST(QueueModel, AppendAllAndInsertKeepOrderAndSignal)
{
    QueueModel m;
    fill(m, {"a", "d"});
    // Attached after the first two appends, so only the bulk append is counted: two rows, one
    // signal.
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    m.appendAll({file("e"), file("f")});
    EXPECT_EQ(inserted.count(), 1);
    // Inserts before row 1, so "b" and "c" land between "a" and "d" in the order given.
    m.insertAll(1, {file("b"), file("c")});
    EXPECT_EQ(names(m), (QStringList{"a", "b", "c", "d", "e", "f"}));
    // Ids must still lead back to their rows after rows were inserted ahead of them.
    EXPECT_EQ(m.rowOf(m.idAt(3)), 3);
}

TEST(QueueModel, SizeTextDigits)
{
    // Grouping commas are skipped, and text without digits counts as 0.
    EXPECT_EQ(sizeTextToBytes("1,234"), 1234);
    EXPECT_EQ(sizeTextToBytes(""), 0);
    EXPECT_EQ(sizeTextToBytes("abc"), 0);
    // This is 2 to the power 32, one more than an unsigned 32-bit value can hold.
    EXPECT_EQ(sizeTextToBytes("4,294,967,296"), 4294967296LL);
}
