// Files and folders dragged between the two local lists: copied (or moved) on disk, byte for
// byte, with no partial target after a failure; and a shown local list follows its folder.
#include "core/queue/LocalCopy.h"
#include "mainwindow/LocalFolderList.h"
#include "mainwindow/LocalFolderPane.h"
#include "tests/core/TransferTestFiles.h"
#include "tests/mainwindow/FormFixture.h"
#include "tests/support/gui/FakeUi.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/stat.h>

using transfertest::filesUnder;
using transfertest::noise;
using transfertest::writeFile;

namespace {

// Everything in a folder, folders included, hidden ones too.
QStringList entriesUnder(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

struct LocalCopyTest : ::testing::Test {
    QTemporaryDir from, to;

    void SetUp() override
    {
        writeFile(from.filePath("empty.txt"), {});
        writeFile(from.filePath("big.bin"), noise(3 * 1024 * 1024 + 7, 1));
        writeFile(from.filePath("nested/one.bin"), noise(4099, 2));
        writeFile(from.filePath("nested/deeper/two.bin"), noise(1, 3));
        writeFile(from.filePath("nested/deeper/.hidden"), "h");
        ASSERT_TRUE(QDir(from.path()).mkpath("nested/empty folder"));
    }
    QStringList sources(const QStringList& names) const
    {
        QStringList out;
        for (const QString& n : names)
            out << from.filePath(n);
        return out;
    }
};

TEST_F(LocalCopyTest, FilesAndANestedFolderArriveByteForByte)
{
    const auto before = filesUnder(from.path());
    EXPECT_TRUE(LocalCopy::copyInto(sources({"empty.txt", "big.bin", "nested"}), to.path(), false).isEmpty());
    EXPECT_EQ(filesUnder(to.path()), before);
    EXPECT_EQ(entriesUnder(to.path()), entriesUnder(from.path()));
    EXPECT_EQ(filesUnder(from.path()), before);

    // Again: every item exists already and is left as it is.
    writeFile(to.filePath("big.bin"), "mine");
    const QList<LocalCopy::Failure> again = LocalCopy::copyInto(sources({"big.bin", "nested"}), to.path(), false);
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[0].name, "big.bin");
    EXPECT_TRUE(again[0].reason.contains("already exists"));
    EXPECT_EQ(transfertest::readFile(to.filePath("big.bin")), "mine");
}

TEST_F(LocalCopyTest, AFailureInTheMiddleLeavesNoPartialTarget)
{
    // A pipe deep in the folder cannot be copied (reading it would wait for ever).
    ASSERT_EQ(::mkfifo(QFile::encodeName(from.filePath("nested/deeper/pipe")).constData(), 0600), 0);
    const QList<LocalCopy::Failure> failures = LocalCopy::copyInto(sources({"nested", "big.bin"}), to.path(), false);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].name, "nested");
    EXPECT_TRUE(failures[0].reason.contains("pipe")) << failures[0].reason.toStdString();
    // The folder is not there at all, nor anything staged for it; the next item went on.
    EXPECT_EQ(entriesUnder(to.path()), QStringList({"big.bin"}));
    EXPECT_EQ(transfertest::readFile(to.filePath("big.bin")), noise(3 * 1024 * 1024 + 7, 1));
}

TEST_F(LocalCopyTest, MovesAndFoldersIntoThemselves)
{
    const auto before = filesUnder(from.filePath("nested"));
    EXPECT_TRUE(LocalCopy::copyInto(sources({"nested", "empty.txt"}), to.path(), true).isEmpty());
    EXPECT_EQ(filesUnder(to.filePath("nested")), before);
    EXPECT_FALSE(QFileInfo::exists(from.filePath("nested")));
    EXPECT_FALSE(QFileInfo::exists(from.filePath("empty.txt")));

    const QList<LocalCopy::Failure> into = LocalCopy::copyInto({to.filePath("nested")}, to.filePath("nested/deeper"),
                                                               false);
    ASSERT_EQ(into.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(to.filePath("nested/deeper/nested")));
}

// Both panes show local folders: rows dragged from one list onto the other are copied there.
struct LocalListsTest : FormFixture {
    testsupport::FakeUi ui;
    QTemporaryDir left, right;

    void SetUp() override
    {
        writeFile(left.filePath("a.bin"), noise(70000, 4));
        writeFile(left.filePath("dir/b.bin"), noise(10, 5));
        writeFile(left.filePath("dir/sub/c.bin"), noise(20, 6));
        createShown();
        for (Side s : bothSides)
            form->ToggleLocalView(s, true);
        form->localPane(Side::Left).list().setFolder(left.path());
        form->localPane(Side::Right).list().setFolder(right.path());
    }
    QTreeWidget* list(Side s) { return form->pane(s).localList; }
    QStringList names(Side s)
    {
        QStringList out;
        for (const LocalFolderList::Row& r : form->localPane(s).list().rows())
            out << r.name;
        return out;
    }
    void selectRows(Side s, const QStringList& wanted)
    {
        for (int i = 0; i < list(s)->topLevelItemCount(); ++i)
            list(s)->topLevelItem(i)->setSelected(wanted.contains(list(s)->topLevelItem(i)->text(0)));
    }
};

TEST_F(LocalListsTest, DraggedRowsAreCopiedOrMovedIntoTheOtherListsFolder)
{
    EXPECT_FALSE(form->localListDragOver(Side::Left, list(Side::Left)));  // onto itself
    EXPECT_TRUE(form->RlocalListDragOver(list(Side::Left)));
    selectRows(Side::Left, {"a.bin", "dir"});
    form->localListDragDrop(Side::Right, list(Side::Left), Qt::CopyAction);
    EXPECT_EQ(filesUnder(right.path()), filesUnder(left.path()));
    EXPECT_EQ(names(Side::Right), QStringList({"dir", "a.bin"}));
    EXPECT_TRUE(ui.messages.isEmpty());

    // Back with the move action: the right folder empties, the left one says each item exists.
    selectRows(Side::Right, {"a.bin", "dir"});
    form->localListDragDrop(Side::Left, list(Side::Right), Qt::MoveAction);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.contains("Cannot move \"a.bin\""));
    EXPECT_TRUE(ui.messages[0].text.contains("Cannot move \"dir\""));
    EXPECT_EQ(names(Side::Right), QStringList({"dir", "a.bin"}));

    QTemporaryDir third;
    form->localPane(Side::Left).list().setFolder(third.path());
    selectRows(Side::Right, {"a.bin", "dir"});
    form->localListDragDrop(Side::Left, list(Side::Right), Qt::MoveAction);
    EXPECT_EQ(names(Side::Right), QStringList());
    EXPECT_EQ(filesUnder(third.path()), filesUnder(left.path()));

    // With one pane back in its remote view the lists no longer take each other's rows.
    form->ToggleLocalView(Side::Left, false);
    EXPECT_FALSE(form->RlocalListDragOver(list(Side::Left)));
}

TEST_F(LocalListsTest, AShownListFollowsItsFolderInBatches)
{
    QSignalSpy fills(&form->localPane(Side::Right).list(), &LocalFolderList::filled);
    selectRows(Side::Right, {});
    for (int i = 0; i < 300; ++i)
        writeFile(right.filePath(QString("f%1.txt").arg(i, 3, 10, QChar('0'))), "x");
    EXPECT_TRUE(waitUntil([&] { return names(Side::Right).size() == 300; }, 5000)) << names(Side::Right).size();
    EXPECT_LE(fills.count(), 10);  // not once per file
}

}
