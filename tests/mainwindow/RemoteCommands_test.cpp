// The remote file commands through the main window's entry points against real servers
// (vsftpd, pyftpdlib) and, for listings no real server sends, a scripted one.
#include "components/WinConsole.h"
#include "core/TextUtils.h"
#include "core/queue/QueueModel.h"
#include "core/settings/Settings.h"
#include "dialogs/TFrmDir.h"
#include "engine/TFtpClient.h"
#include "mainwindow/FolderTree.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ToolbarImages.h"
#include "tests/mainwindow/RealServers.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/ScriptedLogin.h"
#include "tests/support/TempHome.h"
#include "tests/support/VsftpdServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::VsftpdServer;

namespace {

// A failed ASSERT leaves only this helper, so the caller goes on with the failure recorded. The
// file is closed when f goes out of scope.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

// What the window does around a side's connection that these tests attach by hand: a handled
// failure, and a successful CWD lists the new folder unless the caller lists it itself.
void wireLikeTheConnectionEvents(TForm1& form, TFtpClient& client, Side side)
{
    // SuppressCwdRefresh holds for a single CWD, so both outcomes clear it. Left set after a
    // failed CWD, it would keep the next folder entered from being listed.
    client.OnFailure = [&form, side](bool& handled, TCmdType kind) {
        handled = true;
        if (kind == ctChangeDirectory)
            form.side(side).SuppressCwdRefresh = false;
    };
    client.OnSuccess = [&form, &client, side](TCmdType kind) {
        if (kind != ctChangeDirectory)
            return;
        // The refresh runs inside the success event, so the list is already filled when
        // ChangeDirectory returns. The tests read it straight afterwards.
        if (!form.side(side).SuppressCwdRefresh)
            form.RefreshDirectory(&client, true);
        form.side(side).SuppressCwdRefresh = false;
    };
    form.listing(side).attach(&client);
    // The window's own login does not run here, so the side's state is set by hand. Passive mode
    // leads to the listing over a PASV data connection that the scripted exchanges below are
    // written for.
    SideState& state = form.side(side);
    state.LoggedIn = true;
    state.SiteAddress = "127.0.0.1";
    state.DataConnectionMode = dcmPassive;
}

// Common ground for the command tests: it shows the window with the left side active, selects rows
// by name and checks afterwards that the side was given back. Derived classes bring their own
// server or do without one.
class FormWithSide : public ::testing::Test {
protected:
    void showForm()
    {
        // settings() is shared by the whole test program, so each test starts from the defaults.
        settings() = Settings{};
        form.resize(900, 600);
        form.show();
        form.activateWindow();
        // Keyboard focus needs an active window, and focus decides whether a delete takes its
        // selection from the list or from the tree.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.SetActiveSide(side);
    }
    RemoteListView* list() { return form.pane(side).list; }
    QStringList names()
    {
        QStringList out;
        for (const ListingItem& r : list()->rows()->items())
            out << r.name;
        return out;
    }
    // Replaces the selection with the named rows. The list also gets the focus, so that the next
    // command works on it and not on the tree.
    void selectRows(const QStringList& wanted)
    {
        list()->setFocus();
        list()->selectionModel()->clearSelection();
        for (const QString& name : wanted) {
            const int i = list()->rows()->findCaption(name);
            ASSERT_GE(i, 0) << name.toStdString();
            list()->selectionModel()->select(list()->rows()->index(i, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Joins the lines into one string that a test can search and print with a failure.
    QString console() const
    {
        QStringList lines;
        for (int i = 0; i < form.wcStatus()->LineCount(); ++i)
            lines << form.wcStatus()->GetLine(i);
        return lines.join('\n');
    }
    // The answer has to be ready before the click, because Delete1Click asks its question and
    // carries out the whole delete before it returns.
    void deleteConfirmed()
    {
        ui.answerMessage(QMessageBox::Yes);
        form.Delete1Click();
    }
    // Must hold however a delete ended, whether by success, a stop, a refused folder or a lost
    // connection: the side is free, the command can be used again and the queue area no longer
    // shows the delete list.
    void expectIdleAfterwards()
    {
        EXPECT_FALSE(form.side(side).SideBusy);
        EXPECT_TRUE(form.item("Delete1")->isEnabled());
        EXPECT_NE(form.queueArea()->currentWidget(), form.LVdelete());
        EXPECT_FALSE(form.item("ToolButton17")->isEnabled());
        EXPECT_EQ(toolbarimages::imageOf(form.item("ToolButton17")), 8);
    }

    testsupport::TempHome home;
    testsupport::FakeUi ui;
    TForm1 form;
    // Declared after form and therefore destroyed first, while the form that its callbacks refer
    // to still exists.
    TFtpClient client;
    const Side side = Side::Left;
};

enum class ServerKind { Vsftpd, Pyftpdlib };

// Runs each test once per server on the same folder tree, with the client logged in, standing in
// top, and its listing shown.
class RemoteCommands : public FormWithSide, public ::testing::WithParamInterface<ServerKind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(real.start(GetParam() == ServerKind::Vsftpd));
        folder = real.folder;
        // Stays null with pyftpdlib, so the tests also use it to tell the two servers apart.
        vsftpd = real.vsftpd.get();
        // top/F/a.txt, top/F/sub/b.txt, top/F/sub/deep/c.txt, a link inside F to a folder outside
        // it, and files beside F that nobody selected.
        QDir(folder).mkpath("top/F/sub/deep");
        QDir(folder).mkpath("outside");
        writeFile(folder + "/top/F/a.txt", "a");
        writeFile(folder + "/top/F/sub/b.txt", "b");
        writeFile(folder + "/top/F/sub/deep/c.txt", "c");
        writeFile(folder + "/outside/precious.txt", "keep");
        // A recursive delete that followed this link instead of removing it would empty the folder
        // outside.
        ASSERT_TRUE(QFile::link(folder + "/outside", folder + "/top/F/lnk"));
        writeFile(folder + "/top/keep.txt", "k");
        writeFile(folder + "/top/one.txt", "1");
        writeFile(folder + "/top/two.txt", "2");
        writeFile(folder + "/top/three.txt", "3");

        showForm();
        real.setLogin(client);
        // Wired before Connect, so that the ChangeDirectory below already fills the list.
        wireLikeTheConnectionEvents(form, client, side);
        client.Connect();
        ASSERT_TRUE(client.Connected());
        // vsftpd is given the full path on disk, while pyftpdlib presents its root folder as /.
        const QByteArray top = vsftpd ? (vsftpd->writableDir() + "/top").toUtf8() : QByteArray("/top");
        client.ChangeDirectory(top);
        ASSERT_TRUE(names().contains("F")) << names().join(',').toStdString();
        // Taken from the window in its own spelling, with the trailing slash, so tests can append
        // names to it directly.
        topDir = form.side(side).CurrentDir;
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(folder + "/" + relative); }

    RealServer real;
    VsftpdServer* vsftpd = nullptr;
    QString folder;
    QString topDir;
};

TEST_P(RemoteCommands, RecursiveDeleteRemovesTheNestedFolderAndNothingOutsideIt)
{
    // Recursion is off after showForm, and this click turns it on.
    form.Recursive1Click();
    form.CacheDirectories1Click();  // a cached listing must not make the delete see files already gone
    selectRows({"F"});
    deleteConfirmed();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Delete selected files, Are you sure");
    EXPECT_FALSE(exists("top/F")) << console().toStdString();
    EXPECT_TRUE(exists("outside/precious.txt"));  // the link went, its target stayed
    EXPECT_TRUE(exists("top/keep.txt"));
    EXPECT_FALSE(console().contains("Action STOPPED!"));
    EXPECT_EQ(form.side(side).CurrentDir, topDir);
    EXPECT_FALSE(names().contains("F"));
    EXPECT_TRUE(names().contains("keep.txt"));
    expectIdleAfterwards();
}

// Without recursion a selected folder just gets an RMD. F is not empty, so the server refuses and
// F counts as the one failed item, while both selected files are deleted all the same.
TEST_P(RemoteCommands, NonRecursiveDeleteRemovesFilesAndReportsAFolderThatStays)
{
    selectRows({"one.txt", "three.txt", "F"});
    deleteConfirmed();
    EXPECT_FALSE(exists("top/one.txt"));
    EXPECT_FALSE(exists("top/three.txt"));
    EXPECT_TRUE(exists("top/two.txt"));
    EXPECT_TRUE(exists("top/F/a.txt"));  // its RMD fails: not empty
    EXPECT_TRUE(console().contains("Delete: 1 item(s) could not be deleted")) << console().toStdString();
    EXPECT_EQ(form.side(side).CurrentDir, topDir);
    expectIdleAfterwards();

    // Nothing confirmed, nothing deleted.
    selectRows({"two.txt"});
    ui.answerMessage(QMessageBox::No);
    form.Delete1Click();
    EXPECT_TRUE(exists("top/two.txt"));
}

TEST_P(RemoteCommands, StopDuringARecursiveDeleteEndsItInPlace)
{
    // Together with a.txt, F now holds 201 files of its own, far more than are deleted before the
    // stop takes effect.
    for (int i = 0; i < 200; ++i)
        writeFile(QString("%1/top/F/many%2.txt").arg(folder).arg(i), "x");
    form.Recursive1Click();
    selectRows({"F"});
    // The stop button is pressed while the delete waits for the reply to its fourth DELE.
    int deletes = 0;
    // The wrapper passes each event on to the handler it replaces, which still has to list the
    // folders the delete enters.
    const auto events = client.OnSuccess;
    client.OnSuccess = [&](TCmdType kind) {
        // A zero timer fires only when the event loop runs again, which happens while the next
        // command waits for its reply. Stopping directly from here would instead act inside the
        // event of the third DELE.
        if (kind == ctDelete && ++deletes == 3)
            QTimer::singleShot(0, &form, [this] { form.AbortClick(); });
        events(kind);
    };
    deleteConfirmed();
    EXPECT_TRUE(console().contains("Action STOPPED!"));
    EXPECT_TRUE(exists("top/F"));
    // The DELE under way may still succeed after the stop, hence a small margin and no exact
    // count.
    EXPECT_LE(deletes, 5);
    // The files of a folder go before its subfolders, so the stop among F's own files comes before
    // sub is entered.
    EXPECT_TRUE(exists("top/F/sub/deep/c.txt"));
    EXPECT_TRUE(form.remoteCommandState().StopRequested);
    expectIdleAfterwards();
}

// Each step builds on the one before: the folder made first becomes the target of the move and is
// then deleted, with the moved file in it, through the tree.
TEST_P(RemoteCommands, MakeRenameMoveAndTreeDelete)
{
    ui.answerInput(QString("made"));
    form.MakeDirectory1Click();
    EXPECT_TRUE(exists("top/made"));
    // Making a folder also enters it.
    EXPECT_EQ(form.side(side).CurrentDir, topDir + "made/");
    ASSERT_EQ(ui.inputs.size(), 1);
    EXPECT_EQ(ui.inputs[0].title, "Make Directory");

    // Change folder: the current folder as answer sends nothing, another one changes.
    ui.answerInput(topDir + "made/");
    form.ChangeDirectory1Click();
    EXPECT_EQ(form.side(side).CurrentDir, topDir + "made/");
    ui.answerInput(topDir);
    form.ChangeDirectory1Click();
    EXPECT_EQ(form.side(side).CurrentDir, topDir);

    selectRows({"two.txt"});
    // Rename takes a bare name and the file stays in its folder.
    ui.answerInput(QString("renamed.txt"));
    form.Rename1Click();
    EXPECT_TRUE(exists("top/renamed.txt"));
    EXPECT_FALSE(exists("top/two.txt"));
    EXPECT_TRUE(names().contains("renamed.txt"));

    selectRows({"renamed.txt"});
    // Move takes a whole path, and its input box starts out with the file's present path.
    ui.answerInput(topDir + "made/moved.txt");
    form.Move1Click();
    EXPECT_TRUE(exists("top/made/moved.txt"));
    EXPECT_EQ(ui.inputs.last().initial, topDir + "renamed.txt");

    // The tree's folder, deleted recursively from the tree.
    form.Recursive1Click();
    FolderTree& tree = form.folderTree(side);
    FolderNode* made = tree.FindNodeByPath(topDir + "made/", form.pathSeparator(side));
    ASSERT_NE(made, nullptr);
    // The current item together with the focus makes the tree the source of the delete, which
    // SelectionFromList confirms afterwards.
    form.pane(side).tree->setCurrentItem(made);
    form.pane(side).tree->setFocus();
    deleteConfirmed();
    EXPECT_FALSE(form.remoteCommandState().SelectionFromList);
    EXPECT_FALSE(exists("top/made")) << console().toStdString();
    EXPECT_TRUE(exists("top/keep.txt"));
    // The node has to leave the tree along with the folder, while the side stays in top.
    FolderNode* left = tree.FindNodeByPath(topDir + "made/", form.pathSeparator(side));
    EXPECT_EQ(left, nullptr) << FolderTree::nodePath(left, '/', false).toStdString();
    EXPECT_EQ(form.side(side).CurrentDir, topDir);
    expectIdleAfterwards();
}

TEST_P(RemoteCommands, TreeClickCopyFolderAndTheRawListing)
{
    // A click on a tree folder changes into it.
    FolderTree& tree = form.folderTree(side);
    form.pane(side).tree->setCurrentItem(tree.FindNodeByPath(topDir + "F/", form.pathSeparator(side)));
    form.LTreeDblClick();
    EXPECT_EQ(form.side(side).CurrentDir, topDir + "F/");
    EXPECT_TRUE(names().contains("a.txt"));

    // Copy folder: the right side, in "outside", makes "F" there and enters it.
    TFtpClient right;
    // A second client, logged in to the same server, serves the right side for this test.
    real.setLogin(right);
    wireLikeTheConnectionEvents(form, right, Side::Right);
    right.Connect();
    ASSERT_TRUE(right.Connected());
    right.ChangeDirectory(vsftpd ? (vsftpd->writableDir() + "/outside").toUtf8() : QByteArray("/outside"));
    // The left side is active and stands in F, so F is the name made on the right.
    form.CopyDirectory1Click();
    EXPECT_TRUE(exists("outside/F"));
    EXPECT_TRUE(form.side(Side::Right).CurrentDir.endsWith("/outside/F/"));

    form.CopyDirectorytoClipboard1Click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("a.txt"));
    EXPECT_TRUE(QApplication::clipboard()->text().contains("\r\n"));
    form.ViewRawDirectory1Click();
    // The viewer is a child of the form and is still open when the click returns, so it can be
    // looked up here.
    TFrmDir* viewer = form.findChild<TFrmDir*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Directory of " + topDir + "F/");
    EXPECT_TRUE(viewer->Memo1()->toPlainText().contains("a.txt"));
}

// Browsing by listing, by the path box and by the tree: the tree below the start folder holds
// exactly the folders listed, each under its own parent (two folders named alike in two
// branches, names with blanks, and on vsftpd a Latin-1 name), and its selected node is always
// the side's current folder.
TEST_P(RemoteCommands, TheTreeFollowsTheFoldersListed)
{
    for (const char* made : {"top/a/common/x", "top/a/onlya", "top/b/common", "top/b/onlyb", "top/my dir/ lead"})
        ASSERT_TRUE(QDir(folder).mkpath(made));
    // The byte 0xE9 is not valid UTF-8 at the end of a name, so this folder can be found again
    // only if its raw bytes are carried through unchanged.
    const QByteArray latin1 = "caf\xe9";
    if (vsftpd) {
        // mkdir gets the bytes directly, because a path held in a QString would be encoded anew
        // and name a different folder.
        ASSERT_EQ(::mkdir((QFile::encodeName(folder) + "/top/b/" + latin1).constData(), 0755), 0);
    }
    const QByteArray top = form.listing(side).currentDirBytes();
    FolderTree& tree = form.folderTree(side);
    const QChar sep = form.pathSeparator(side);
    // Collects the paths of the tree's nodes below top, relative to it, as a set, so the order of
    // the nodes does not matter.
    auto below = [&] {
        QSet<QByteArray> out;
        for (QTreeWidgetItemIterator it(form.pane(side).tree); *it; ++it) {
            // The slash is added before comparing, so that the node of top equals top and is left
            // out, and a folder whose name merely begins like top does not match.
            const QByteArray path = IncludeTrailingSlash(
                FolderTree::nodeRawPath(static_cast<FolderNode*>(*it), sep, false));
            if (path.startsWith(top) && path != top)
                out.insert(path.mid(top.size()));
        }
        return out;
    };
    // The listing's folder, the selected node and the node the tree itself takes for the current
    // one all have to agree.
    auto followsTheFolder = [&](const QByteArray& relative) {
        EXPECT_EQ(form.listing(side).currentDirBytes(), top + relative);
        const auto* current = static_cast<FolderNode*>(form.pane(side).tree->currentItem());
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current, tree.CurrentFolderNode());
        EXPECT_EQ(IncludeTrailingSlash(FolderTree::nodeRawPath(current, sep, false)), top + relative);
    };
    // SetUp listed top before these folders were made, so it has to be listed again.
    client.ChangeDirectory(top);  // the new folders listed
    followsTheFolder("");
    // F appears without its subfolder sub, because F itself has not been listed.
    QSet<QByteArray> expected = {"F/", "a/", "b/", "my dir/"};
    EXPECT_EQ(below(), expected);

    client.ChangeDirectory(top + "a");
    followsTheFolder("a/");
    // The set only grows: folders found in one branch stay in the tree when the side moves to
    // another.
    expected += {"a/common/", "a/onlya/"};
    EXPECT_EQ(below(), expected);

    client.ChangeDirectory(top + "b");
    followsTheFolder("b/");
    expected += {"b/common/", "b/onlyb/"};
    if (vsftpd) {
        expected += "b/" + latin1 + "/";
    }
    EXPECT_EQ(below(), expected);

    // A jump by the path box into the other branch.
    form.item("ToolButton2")->setEnabled(true);
    form.pane(side).pathBox->setEditText(topDir + "a/common/");
    form.LcbKeyPress();
    followsTheFolder("a/common/");
    // x belongs under a/common alone. A search for the parent by its bare name could have put it
    // under b/common instead.
    expected += "a/common/x/";
    EXPECT_EQ(below(), expected);

    // The blank in front of lead is part of the name and has to survive the CWD, the listing and
    // the tree.
    client.ChangeDirectory(top + "my dir/ lead");
    followsTheFolder("my dir/ lead/");
    expected += "my dir/ lead/";
    EXPECT_EQ(below(), expected);

    // A click on a node goes to that very folder.
    form.pane(side).tree->setCurrentItem(tree.findNodeByRawPath(top + "b/common/", sep));
    form.LTreeDblClick();
    followsTheFolder("b/common/");
    if (vsftpd) {
        form.pane(side).tree->setCurrentItem(tree.findNodeByRawPath(top + "b/" + latin1, sep));
        form.LTreeDblClick();
        followsTheFolder("b/" + latin1 + "/");
    }
    // The clicks went to empty folders the tree already knew, so no node was added.
    EXPECT_EQ(below(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, RemoteCommands, ::testing::Values(ServerKind::Vsftpd, ServerKind::Pyftpdlib),
    [](const auto& info) { return std::string(info.param == ServerKind::Vsftpd ? "vsftpd" : "pyftpdlib"); });

class TreeQueue : public FormWithSide {};

// Needs no server: the nodes of the left tree and the folder of the right side are set by hand,
// and queueing only records the paths.
TEST_F(TreeQueue, ATreeFolderIsQueuedOnceAndDrawnCut)
{
    showForm();
    form.pane(side).pathBox->setEditText("/pub/src/");
    form.folderTree(side).updatePathNodes("/pub/src/", "/pub/src/", '/');
    form.side(Side::Right).CurrentDir = "/incoming/";
    QTreeWidget* tree = form.pane(side).tree;
    tree->setCurrentItem(form.folderTree(side).CurrentFolderNode());
    form.Queue3Click();
    // The second click finds the folder already queued for the same target and adds nothing.
    form.Queue3Click();
    ASSERT_EQ(form.queue().size(), 1);
    const QueueEntry e = form.queue().at(0);
    // The source is stored without its trailing slash, while the target keeps the one from
    // CurrentDir.
    EXPECT_EQ(e.source, "/pub/src");
    EXPECT_EQ(e.target, "/incoming/");
    EXPECT_EQ(e.kind, int(qkFolder));
    EXPECT_EQ(e.direction, qdFxpLeftToRight);
    EXPECT_TRUE(form.folderTree(side).CurrentFolderNode()->cut());

    // A drop beside the nodes of the other tree queues nothing; onto a node, into that folder.
    form.folderTree(side).beginDrag();
    EXPECT_FALSE(form.RTreeDragDrop(QPoint(5, 5), tree));
    EXPECT_EQ(form.queue().size(), 1);
    form.pane(Side::Right).pathBox->setEditText("/up/");
    form.folderTree(Side::Right).updatePathNodes("/up/", "/up/", '/');
    QTreeWidget* right = form.pane(Side::Right).tree;
    // An item below a collapsed parent has no visible rectangle, so the tree is opened before the
    // drop point is taken from the node.
    right->expandAll();
    FolderNode* up = form.folderTree(Side::Right).CurrentFolderNode();
    EXPECT_TRUE(form.RTreeDragDrop(right->visualItemRect(up).center(), tree));
    ASSERT_EQ(form.queue().size(), 2);
    // The drop goes into the node's own folder and not into /incoming/, the right side's current
    // folder.
    EXPECT_EQ(form.queue().at(1).target, "/up/");
    EXPECT_EQ(form.queue().at(1).source, "/pub/src");
}

// A server whose listing names entries outside the folder: only the plain name is deleted.
class HostileListing : public FormWithSide {
protected:
    // Scripts the replies for one whole listing: the current folder, the type, the passive port
    // and then the list between 150 and 226. listenData comes before the 227 reply because {pasv}
    // stands for the data port that it opens.
    testsupport::ScriptedFtpServer& listing(const QByteArray& folder, const QByteArray& data)
    {
        return server.expect()
            .send("257 \"" + folder + "\" is the folder\r\n")
            .expect()
            .send("200 Type set to A\r\n")
            .listenData()
            .expect()
            .send("227 Entering Passive Mode ({pasv}).\r\n")
            .expect()
            .send("150 Here it comes\r\n")
            .sendData(data)
            .send("226 Transfer complete\r\n");
    }
    // The tests fill in the script before they call this, since the login already uses up its
    // first replies.
    void connect()
    {
        showForm();
        ASSERT_TRUE(server.start());
        testsupport::aimAtScripted(client, server);
        client.TimeOut = 5000;
        wireLikeTheConnectionEvents(form, client, side);
        // Keeps a listing that stalls from holding up the test for long.
        form.listing(side).inactivityLimitMs = 2000;
        client.Connect();
        ASSERT_TRUE(client.Connected());
    }
    // Gives the commands that begin with the verb, in the order they were received. CDUP does not
    // begin with CWD and is therefore not among those.
    QList<QByteArray> sent(const char* verb) const
    {
        QList<QByteArray> out;
        for (const QByteArray& c : server.commands())
            if (c.startsWith(verb))
                out << c;
        return out;
    }
    testsupport::ScriptedFtpServer server;
};

TEST_F(HostileListing, NamesThatLeaveTheFolderAreNeverDeleted)
{
    const QByteArray top = "drwxr-xr-x 2 u g 0 Jan 1 2020 F\r\n";
    // Three of the names lead out of /top/F, by a parent path, by an absolute path and by a parent
    // path with a backslash. Only ok.txt is a plain name.
    const QByteArray hostile = "-rw-r--r-- 1 u g 1 Jan 1 2020 ../victim.txt\r\n"
                               "-rw-r--r-- 1 u g 1 Jan 1 2020 /etc/passwd\r\n"
                               "drwxr-xr-x 2 u g 0 Jan 1 2020 ..\\up\r\n"
                               "-rw-r--r-- 1 u g 1 Jan 1 2020 ok.txt\r\n";
    // The replies are used strictly in order: the login, the listing the test asks for itself,
    // then the commands of the delete. A changed command sequence needs a changed script.
    server.send("220 hi\r\n").expect().send("331 pw\r\n").expect().send("230 ok\r\n");
    listing("/top", top);
    server.expect().send("257 \"/top\"\r\n");  // the delete's PWD
    server.expect().send("250 CWD ok\r\n");    // CWD /top/F
    listing("/top/F", hostile);
    server.expect().send("250 DELE ok\r\n");  // DELE /top/F/ok.txt
    server.expect().send("250 CWD ok\r\n");   // CWD /top/F again, its subfolders done
    listing("/top/F", hostile);
    // The entries that were left alone still fill the folder, so its RMD is answered with a
    // failure.
    server.expect().send("250 CDUP ok\r\n").expect().send("550 Not empty\r\n").hold();  // CDUP, RMD /top/F
    connect();
    form.Recursive1Click();
    ASSERT_TRUE(form.listing(side).refresh(true));
    selectRows({"F"});
    deleteConfirmed();
    // DELE carries the full path, so which file it names does not depend on the folder the server
    // is in.
    EXPECT_EQ(sent("DELE"), QList<QByteArray>({"DELE /top/F/ok.txt"})) << server.commands().join('|').toStdString();
    EXPECT_EQ(sent("CWD"), QList<QByteArray>({"CWD /top/F", "CWD /top/F"}));
    EXPECT_EQ(sent("RMD"), QList<QByteArray>({"RMD /top/F"}));
    EXPECT_TRUE(console().contains("Delete: unsafe name not deleted"));
    EXPECT_TRUE(console().contains("Action STOPPED!"));
    expectIdleAfterwards();
}

TEST_F(HostileListing, AFolderThatCannotBeEnteredDeletesNothingAroundIt)
{
    const QByteArray top = "drwx------ 2 u g 0 Jan 1 2020 locked\r\n"
                           "-rw-r--r-- 1 u g 1 Jan 1 2020 sibling.txt\r\n";
    server.send("220 hi\r\n").expect().send("331 pw\r\n").expect().send("230 ok\r\n");
    listing("/top", top);
    server.expect().send("257 \"/top\"\r\n");
    // After the refused CWD the server is still in /top. Going on regardless would list /top in
    // place of locked and delete sibling.txt.
    server.expect().send("550 Permission denied\r\n").expect().send("200 NOOP ok\r\n").hold();  // CWD /top/locked
    connect();
    form.Recursive1Click();
    ASSERT_TRUE(form.listing(side).refresh(true));
    selectRows({"locked"});
    deleteConfirmed();
    EXPECT_TRUE(sent("DELE").isEmpty()) << server.commands().join('|').toStdString();
    EXPECT_TRUE(sent("RMD").isEmpty());
    EXPECT_TRUE(console().contains("Delete: unable to enter /top/locked"));
    EXPECT_TRUE(console().contains("Action STOPPED!"));
    expectIdleAfterwards();
}

TEST_F(HostileListing, NonRecursiveDeletesTheLastSelectedFirstAndStopsBeforeTheNextFile)
{
    const QByteArray files = "-rw-r--r-- 1 u g 1 Jan 1 2020 a.txt\r\n"
                             "-rw-r--r-- 1 u g 1 Jan 1 2020 b.txt\r\n"
                             "-rw-r--r-- 1 u g 1 Jan 1 2020 c.txt\r\n";
    server.send("220 hi\r\n").expect().send("331 pw\r\n").expect().send("230 ok\r\n");
    listing("/top", files);
    server.expect().send("257 \"/top\"\r\n");
    // The stop button is pressed while the first DELE waits for its reply.
    server.expect().sleep(400).send("250 DELE ok\r\n").hold();
    connect();
    ASSERT_TRUE(form.listing(side).refresh(true));
    selectRows({"a.txt", "b.txt", "c.txt"});
    // Started beforehand because deleteConfirmed returns only when the delete is over. The stop
    // comes after 100 ms, while the reply to the first DELE takes 400 ms, so it falls into that
    // wait: c.txt is still deleted, and b.txt and a.txt are not sent.
    QTimer::singleShot(100, &form, [this] { form.AbortClick(); });
    deleteConfirmed();
    EXPECT_EQ(sent("DELE"), QList<QByteArray>({"DELE /top/c.txt"})) << server.commands().join('|').toStdString();
    EXPECT_TRUE(console().contains("Action STOPPED!"));
    expectIdleAfterwards();
}

TEST_F(HostileListing, AConnectionLostInADeleteGivesTheSideAndTheCommandsBack)
{
    server.send("220 hi\r\n").expect().send("331 pw\r\n").expect().send("230 ok\r\n");
    listing("/top", "-rw-r--r-- 1 u g 1 Jan 1 2020 a.txt\r\n-rw-r--r-- 1 u g 1 Jan 1 2020 b.txt\r\n");
    server.expect().send("257 \"/top\"\r\n").expect().close();  // PWD, then DELE: the server goes away
    connect();
    ASSERT_TRUE(form.listing(side).refresh(true));
    selectRows({"a.txt", "b.txt"});
    // The exception is accepted but not required; what counts is the state checked below.
    try {
        deleteConfirmed();
    } catch (const std::exception&) {
        // "Not Connected" goes on to the application's handler
    }
    // Once the connection is lost, no DELE may go out for the other file.
    EXPECT_TRUE(sent("DELE").size() <= 1) << server.commands().join('|').toStdString();
    expectIdleAfterwards();
}

}  // namespace
