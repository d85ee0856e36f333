/*
 * Drives the local folder view of a side pane through a real, shown form, with a temporary folder
 * of known contents as its download directory. The fixture fills that folder, names it in the ini
 * file and only then creates the form and loads the settings. The view appears when its toolbar
 * button is triggered, and the popup handlers work on the side made active, so the popup test
 * arranges both first. Results are compared across the list rows, the folder tree's current item
 * and the disk.
 */
#include "mainwindow/LocalFolderList.h"
#include "mainwindow/LocalFolderPane.h"
#include "mainwindow/RemoteListView.h"
#include "tests/mainwindow/FormFixture.h"
#include "tests/support/gui/FakeUi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// ASSERT_TRUE returns from this helper only, so the calling test carries on after a failed open.
void writeFile(const QString& path, qint64 bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
}

QStringList names(const LocalFolderList& list)
{
    QStringList result;
    for (const LocalFolderList::Row& row : list.rows())
        result << row.name;
    return result;
}

struct LocalPaneTest : FormFixture {
    QTemporaryDir disk;

    void SetUp() override
    {
        QDir(disk.path()).mkpath("sub/deeper");
        // One byte past a kilobyte, so the 2 KB expected later shows that sizes round up.
        writeFile(disk.filePath("b.bin"), 1025);
        writeFile(disk.filePath("A.txt"), 0);
        writeFile(disk.filePath(".hidden"), 2048);
        // The ini entry has to exist before LoadSettings, which takes the lists to the download
        // directory.
        writeIni({{"_Main_", "Download Directory", disk.path()}});
        createShown();
        form->LoadSettings();
    }
};

}

TEST(LocalFolderList, SizesInWholeKilobytes)
{
    // Sizes round up to the next kilobyte: 1025 bytes is 1 KB plus one byte and gives 2 KB, while
    // 0 stays 0.
    EXPECT_EQ(LocalFolderList::sizeText(0), "0 KB");
    EXPECT_EQ(LocalFolderList::sizeText(1), "1 KB");
    EXPECT_EQ(LocalFolderList::sizeText(1024), "1 KB");
    EXPECT_EQ(LocalFolderList::sizeText(1025), "2 KB");
    // The LL suffix keeps the product out of int, where 5,368,709,120 would overflow.
    EXPECT_EQ(LocalFolderList::sizeText(5LL * 1024 * 1024 * 1024), "5,242,880 KB");
}

TEST_F(LocalPaneTest, ToggleShowsTheLocalFolderAndBack)
{
    SidePane& widgets = form->pane(Side::Left);
    // The remote tree must be showing beforehand, or its return after toggling back would prove
    // nothing.
    if (!widgets.tree->isVisible())
        form->item("LeftTree1")->trigger();
    ASSERT_TRUE(widgets.tree->isVisible());
    form->item("ToolButton25")->trigger();
    LocalFolderPane& pane = form->localPane(Side::Left);
    EXPECT_TRUE(pane.isShown());
    EXPECT_TRUE(widgets.localList->isVisible());
    EXPECT_FALSE(widgets.list->isVisible());
    EXPECT_FALSE(widgets.captionPanel->isVisible());
    EXPECT_FALSE(widgets.tree->isVisible());
    ASSERT_NE(pane.folderTree(), nullptr);
    EXPECT_TRUE(pane.folderTree()->isVisible());
    EXPECT_TRUE(pane.folderBox()->isVisible());
    EXPECT_EQ(pane.folderBox()->currentText(), QDir::cleanPath(disk.path()));
    EXPECT_EQ(widgets.summaryPanel->text(), QDir::cleanPath(disk.path()));
    // Folders first, then files by name, hidden ones too.
    EXPECT_EQ(names(pane.list()), (QStringList{"sub", ".hidden", "A.txt", "b.bin"}));
    EXPECT_EQ(pane.list().rows().at(3).shownSize, "2 KB");
    EXPECT_TRUE(pane.list().rows().at(0).isFolder);

    QTreeWidget* tree = pane.folderTree();
    // The second trigger must restore the remote list and tree and empty the summary line.
    form->item("ToolButton25")->trigger();
    EXPECT_FALSE(pane.isShown());
    EXPECT_TRUE(widgets.list->isVisible());
    EXPECT_TRUE(widgets.tree->isVisible());
    EXPECT_FALSE(widgets.localList->isVisible());
    EXPECT_FALSE(tree->isVisible());
    EXPECT_TRUE(widgets.summaryPanel->text().isEmpty());

    form->item("ToolButton25")->trigger();
    EXPECT_EQ(pane.folderTree(), tree);  // made once, kept
    EXPECT_FALSE(form->localPane(Side::Right).isShown());
}

TEST_F(LocalPaneTest, PopupMakesChangesAndLeavesFolders)
{
    testsupport::FakeUi ui;
    form->item("ToolButton25")->trigger();
    form->SetActiveSide(Side::Left);
    LocalFolderPane& pane = form->localPane(Side::Left);

    ui.answerInput(QString("made"));
    form->MakeDirectory3Click();
    EXPECT_TRUE(QFileInfo(disk.filePath("made")).isDir());
    EXPECT_TRUE(names(pane.list()).contains("made"));
    EXPECT_TRUE(ui.messages.isEmpty());
    // The tree's current item stands for the list's folder, so the new folder has to appear among
    // its children, sorted before "sub".
    QTreeWidgetItem* node = pane.folderTree()->currentItem();
    QStringList subfolders;
    for (int i = 0; i < node->childCount(); ++i)
        subfolders << node->child(i)->text(0);
    EXPECT_EQ(subfolders, (QStringList{"made", "sub"}));

    // The folder exists by now, so creation fails; messages were empty until here, so the single
    // one comes from this attempt.
    ui.answerInput(QString("made"));
    form->MakeDirectory3Click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Cannot create directory");

    ui.answerInput(QString("sub"));  // relative to the list's folder
    form->ChangeDirectory3Click();
    EXPECT_EQ(ui.inputs.last().prompt, "Enter new directory");
    EXPECT_EQ(pane.list().folder(), QDir::cleanPath(disk.filePath("sub")));
    EXPECT_EQ(names(pane.list()), QStringList{"deeper"});
    EXPECT_EQ(pane.folderTree()->currentItem()->text(0), "sub");

    // A folder that can't be entered leaves the list where it was.
    ui.answerInput(QString("/no/such/folder"));
    form->ChangeDirectory3Click();
    EXPECT_EQ(pane.list().folder(), QDir::cleanPath(disk.filePath("sub")));

    // Written behind the pane's back, then picked up by the refresh.
    writeFile(disk.filePath("sub/new.txt"), 10);
    form->Refresh2Click();
    EXPECT_EQ(names(pane.list()), (QStringList{"deeper", "new.txt"}));

    form->Parent1Click();
    EXPECT_EQ(pane.list().folder(), QDir::cleanPath(disk.path()));
}

TEST_F(LocalPaneTest, LoadedSettingsMoveBothListsToTheDownloadFolder)
{
    LocalFolderPane& pane = form->localPane(Side::Right);
    pane.list().setFolder(disk.filePath("sub"));
    form->LoadSettings();
    EXPECT_EQ(pane.list().folder(), QDir::cleanPath(disk.path()));
}

TEST_F(LocalPaneTest, PopupLeavesAHiddenLocalListAlone)
{
    testsupport::FakeUi ui;
    form->SetActiveSide(Side::Right);
    // This answer must stay unused: with the local list hidden, the handler returns before asking
    // for a name.
    ui.answerInput(QString("never"));
    form->MakeDirectory3Click();
    EXPECT_TRUE(ui.inputs.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(disk.filePath("never")));
}
