#include "components/FolderBrowse.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/gui/FakeUi.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FolderBrowse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders are made first because canonicalPath() returns an empty string for a path
        // that does not exist.
        ASSERT_TRUE(QDir(root.path()).mkpath("start"));
        ASSERT_TRUE(QDir(root.path()).mkpath("other"));
        // The canonical form resolves symbolic links, so the string comparisons still hold when
        // the temporary directory is reached through one.
        start = QDir(root.path() + "/start").canonicalPath();
        other = QDir(root.path() + "/other").canonicalPath();
        browse.setTitle("Select Log Folder");
    }
    // Answers the next dialog: records what it was opened with, then chooses `folder` (empty: the
    // folder it shows) or cancels.
    void answer(bool accept, const QString& folder = {})
    {
        // Copies accept and folder, since the lambda runs after answer() has returned and its
        // parameters are gone.
        ui.answerDialog([=, this](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            // Read before setDirectory() below, which would replace the folder the dialog opened
            // in.
            openedIn = dialog->directory().canonicalPath();
            title = dialog->windowTitle();
            foldersOnly = dialog->fileMode() == QFileDialog::Directory && dialog->testOption(QFileDialog::ShowDirsOnly);
            if (!folder.isEmpty())
                dialog->setDirectory(folder);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    QTemporaryDir root;
    QString start, other;
    testsupport::FakeUi ui;
    TFolderBrowse browse;
    QString openedIn, title;
    bool foldersOnly = false;
};

TEST_F(FolderBrowse, OpensInDirectoryAndReturnsTheChosenFolder)
{
    browse.setDirectory(start);
    answer(true);
    EXPECT_TRUE(browse.Execute(nullptr));
    EXPECT_EQ(openedIn, start);
    EXPECT_EQ(title, "Select Log Folder");
    EXPECT_TRUE(foldersOnly);
    EXPECT_EQ(browse.Directory(), start);

    answer(true, other);
    EXPECT_TRUE(browse.Execute(nullptr));
    EXPECT_EQ(browse.Directory(), other);
}

TEST_F(FolderBrowse, CancelLeavesDirectoryAsItWas)
{
    browse.setDirectory(start);
    // The dialog moves to `other` before it is rejected, so an Execute that took over the folder
    // without looking at the result would fail here.
    answer(false, other);
    EXPECT_FALSE(browse.Execute(nullptr));
    EXPECT_EQ(browse.Directory(), start);
}

TEST_F(FolderBrowse, AnEmptyOrVanishedDirectoryStillOpensAndChoosingWorks)
{
    for (const QString& given : {QString(), root.path() + "/gone"}) {
        browse.setDirectory(given);
        answer(true, other);
        EXPECT_TRUE(browse.Execute(nullptr)) << given.toStdString();
        EXPECT_EQ(browse.Directory(), other);
    }
    EXPECT_EQ(ui.dialogs.size(), 2);
}

TEST_F(FolderBrowse, ALongPathIsKeptWhole)
{
    QString deep = start;
    // Each level adds 31 characters, a slash and 30 letters, so twelve add 372 and pass the 300
    // checked below whatever the length of `start`.
    for (int i = 0; i < 12; ++i)
        deep += "/" + QString(30, QChar(u'a' + i));
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_GT(deep.size(), 300);
    answer(true, deep);
    EXPECT_TRUE(browse.Execute(nullptr));
    EXPECT_EQ(browse.Directory(), deep);
}

}
