// Chmod through the window's command against pyftpdlib, which knows "SITE CHMOD": the modes
// change on disk, a refused file is reported, and the list shows the new permissions.
#include "tests/mainwindow/FormFixture.h"

#include "components/WinConsole.h"
#include "core/sites/PasswordScrambler.h"
#include "dialogs/TFrmAttrib.h"
#include "mainwindow/FolderNode.h"
#include "mainwindow/FolderTree.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include <vector>

namespace {

struct ChmodOnServer : FormFixture {
    RemoteListView* list() { return form->pane(Side::Left).list; }
    int rowOf(const QString& name) { return list()->rows()->findCaption(name); }
    static int modeOf(const QString& path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }
    static void makeFile(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    bool consoleHas(const QString& text) const
    {
        const TWinConsole* console = form->wcStatus();
        for (int i = 0; i < console->LineCount(); ++i)
            if (console->GetLine(i).contains(text))
                return true;
        return false;
    }
    void connectLeft(const testsupport::PyftpdlibServer& server)
    {
        const QString section = platform::escapeSectionName("Site");
        writeIni({{"_Sites_", "s0", section},
                  {section, "IP", server.host()},
                  {section, "Port", QString::number(server.port())},
                  {section, "User", server.user()},
                  {section, "Pass", ScramblePassword(true, server.password())},
                  {section, "Options", "21"},
                  {section, "Path", "/pub"}});
        create();
        form->programState().CommandLine = {"Site"};
        form->show();
        ASSERT_TRUE(
            testsupport::pumpUntil([&] { return rowOf("a.txt") >= 0 && !form->side(Side::Left).SideBusy; }, 10000));
        form->SetActiveSide(Side::Left);
    }
    // The dialog's script: the boxes it finds, then those it ticks, then "&OK".
    void answerWith(const QString& expectedMode, std::initializer_list<int> boxes)
    {
        // The answer runs after this call returns, so it keeps its own copy of the boxes.
        ui.answerDialog([expectedMode, tick = std::vector<int>(boxes)](QDialog* d) {
            auto* dialog = qobject_cast<TFrmAttrib*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            EXPECT_EQ(dialog->Panel1()->text(), expectedMode);
            for (int box : tick)
                dialog->CheckBox(box)->click();
            dialog->Button2()->click();
            return dialog->result();
        });
    }

    testsupport::FakeUi ui;
};

TEST_F(ChmodOnServer, EverySelectedFileChangesAndARefusedOneIsReported)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    const QString pub = server.root() + "/pub";
    QDir(server.root()).mkpath("pub");
    // All four start at 0644. The last one is never selected and shows that the command leaves
    // other files alone.
    for (const char* name : {"a.txt", "b.txt", "gone.txt", "other.txt"})
        makeFile(pub + "/" + name);
    connectLeft(server);
    EXPECT_EQ(list()->rows()->item(rowOf("a.txt")).attributes, "-rw-r--r--");

    // One selected file vanishes before the command reaches it: the server refuses it.
    QFile::remove(pub + "/gone.txt");
    // The missing file sits between the other two, so a changed b.txt shows that a refusal does
    // not end the run. Select without Clear adds each row to those already selected.
    for (const char* name : {"a.txt", "gone.txt", "b.txt"})
        list()->selectionModel()->select(list()->rows()->index(rowOf(name), 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Boxes 3, 6 and 9 add the execute bit for owner, group and others: 644 plus 111 gives 755.
    answerWith("644", {3, 6, 9});
    form->Attributes1Click();
    // Three files, but the mode is asked for once.
    ASSERT_EQ(ui.dialogs.size(), 1);

    EXPECT_EQ(modeOf(pub + "/a.txt"), 0755);
    EXPECT_EQ(modeOf(pub + "/b.txt"), 0755);
    EXPECT_EQ(modeOf(pub + "/other.txt"), 0644);
    // The commands and the server's replies are on the console, the refusal as a failure.
    EXPECT_TRUE(consoleHas("SITE CHMOD 755 a.txt"));
    EXPECT_TRUE(consoleHas("SITE CHMOD 755 gone.txt"));
    EXPECT_TRUE(consoleHas("550 "));
    EXPECT_TRUE(consoleHas("Chmod failed: gone.txt"));
    EXPECT_TRUE(consoleHas("Chmod 755: 2 of 3 changed"));
    // Listed again from the server: the new permissions show.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        // An idle side alone could be the moment before the new listing starts, so the rows must
        // also show the result: gone.txt has left and a.txt has its new permissions.
        return !form->side(Side::Left).SideBusy && rowOf("gone.txt") < 0 && rowOf("a.txt") >= 0
               && list()->rows()->item(rowOf("a.txt")).attributes == "-rwxr-xr-x";
    }));
}

TEST_F(ChmodOnServer, FromTheTreeTheSelectedFolderChanges)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    QDir(server.root()).mkpath("pub/sub");
    ::chmod(QFile::encodeName(server.root() + "/pub/sub").constData(), 0755);
    makeFile(server.root() + "/pub/a.txt");
    connectLeft(server);

    // The listing put the folder into the tree.
    QTreeWidget* tree = form->pane(Side::Left).tree;
    FolderNode* sub = form->folderTree(Side::Left).FindNodeByPath("/pub/sub", QLatin1Char('/'));
    ASSERT_TRUE(sub);
    tree->setCurrentItem(sub);
    form->activateWindow();
    tree->setFocus();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return QApplication::focusWidget() == tree; }, 2000));

    answerWith("0", {1, 2, 3});
    form->Attributes1Click();
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_FALSE(form->remoteCommandState().SelectionFromList);
    EXPECT_TRUE(consoleHas("SITE CHMOD 700 /pub/sub"));
    EXPECT_EQ(modeOf(server.root() + "/pub/sub"), 0700);
    EXPECT_EQ(modeOf(server.root() + "/pub/a.txt"), 0644);
}

}
