#include "mainwindow/RemoteListView.h"
#include "tests/mainwindow/FormFixture.h"

#include "core/queue/QueueModel.h"
#include "engine/TFtpClient.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/ShortcutRouter.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

// Real key presses depend on the focus, and setFocus takes effect only in an active window, so
// tests that press keys start from shownAndActive().
struct ShortcutsFixture : FormFixture {
    TForm1& shownAndActive()
    {
        TForm1& f = createShown();
        f.activateWindow();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }
    // Looks the widget up by object name and gives null when there is none.
    QWidget* widget(const char* name) const { return form->findChild<QWidget*>(name); }
};

using Shortcuts = ShortcutsFixture;

TEST_F(Shortcuts, DuplicateKeysGoToTheCommandOfTheFocusedWidget)
{
    struct Case {
        const char* key;
        const char* focus;
        const char* expected;  // "" : the key is left to the focused widget
    };
    const std::vector<Case> cases = {
        {"Ctrl+S", "LvQueue", "MoveUp1"},
        {"Ctrl+S", "Llv", "SkipListEnabled1"},
        {"Ctrl+S", "RTree", "SkipListEnabled1"},
        {"Ctrl+S", "wcStatus", "SkipListEnabled1"},
        {"F5", "Llv", "Refresh1"},
        {"F5", "RlocalList", "Refresh2"},
        {"F5", "LvQueue", "Refresh"},
        {"F5", "lcb", "Refresh"},
        {"Ctrl+T", "Rlv", "Transfer2"},
        {"Ctrl+T", "LTree", "Transfer3"},
        {"Ctrl+T", "LvQueue", ""},
        {"Ctrl+Q", "Llv", "Queue1"},
        {"Ctrl+Q", "RTree", "Queue3"},
        {"Ins", "Rlv", "MakeDirectory1"},
        {"Ins", "LTree", "MakeDirectory2"},
        {"Ins", "LvQueue", ""},
        {"Del", "RTree", "Delete3"},
        {"Del", "Llv", ""},
        {"Del", "LvQueue", ""},
        {"Del", "rcb", ""},
        {"Ctrl+X", "LvQueue", "MoveDown1"},
        {"Ctrl+X", "lcb", ""},
        {"Ctrl+U", "Llv", "UploadFile1"},
        {"Ctrl+O", "Rlv", "CopyDirectory1"},
        {"Ctrl+D", "LTree", "Action1"},
        {"Ctrl+Alt+D", "Llv", "dupe"},
        {"Shift+Alt+Backspace", "LvQueue", "ALL"},
        {"F2", "Rlv", "Hide1"},
        {"F4", "LTree", "SiteManager1"},
        {"Ctrl+R", "LvQueue", "RawCommand1"},
    };
    TForm1& f = create();
    for (const Case& c : cases) {
        QWidget* focus = widget(c.focus);
        if (auto* box = qobject_cast<QComboBox*>(focus))
            focus = box->lineEdit();
        ASSERT_NE(focus, nullptr) << c.focus;
        const QAction* action = f.menus().router().resolve(QKeySequence(c.key)[0], focus);
        EXPECT_EQ(action ? action->objectName() : QString(), QString(c.expected)) << c.key << " in " << c.focus;
    }
}

TEST_F(Shortcuts, KeyPressesRunTheRoutedCommand)
{
    TForm1& f = shownAndActive();
    QSignalSpy moveUp(f.item("MoveUp1"), &QAction::triggered);
    QSignalSpy deleteTree(f.item("Delete3"), &QAction::triggered);

    // Move Up is offered for a focused entry of a queue with more than one.
    for (const char* name : {"/a", "/b"})
        f.queue().append(QueueEntry{name, name, "1", qkFile, qdFxpLeftToRight});
    f.LvQueue()->setCurrentIndex(f.LvQueue()->model()->index(1, 0));
    f.LvQueue()->setFocus();
    QTest::keyClick(f.LvQueue(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(moveUp.count(), 1);
    EXPECT_FALSE(f.item("SkipListEnabled1")->isChecked());

    f.pane(Side::Left).list->setFocus();
    QTest::keyClick(f.pane(Side::Left).list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(moveUp.count(), 1);
    EXPECT_TRUE(f.item("SkipListEnabled1")->isChecked());
    EXPECT_TRUE(settings().skip);

    // Del deletes on the server only from a focused tree (of a connected, idle side: the tree's
    // pop-up enables its commands before the shortcut runs).
    f.side(Side::Right).LoggedIn = true;
    f.LvQueue()->setFocus();
    QTest::keyClick(f.LvQueue(), Qt::Key_Delete);
    EXPECT_EQ(deleteTree.count(), 0);
    f.pane(Side::Right).tree->setFocus();
    QTest::keyClick(f.pane(Side::Right).tree, Qt::Key_Delete);
    EXPECT_EQ(deleteTree.count(), 1);
}

// The router must not swallow Del in a path box: Home puts the cursor before "/pub", and Del then
// removes the slash.
TEST_F(Shortcuts, AKeyLeftToTheWidgetStillReachesIt)
{
    TForm1& f = shownAndActive();
    QLineEdit* path = f.pane(Side::Left).pathBox->lineEdit();
    path->setFocus();
    QTest::keyClicks(path, "/pub");
    QTest::keyClick(path, Qt::Key_Home);
    QTest::keyClick(path, Qt::Key_Delete);
    EXPECT_EQ(path->text(), "pub");
}

TEST_F(Shortcuts, CommandStatesFollowTheConnectionWithoutAMenuBeingOpened)
{
    testsupport::FakeUi ui;
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    TForm1& f = shownAndActive();
    f.SetActiveSide(Side::Left);
    QAction* raw = f.item("RawCommand1");
    QMenu* commands = f.menus().menu("Commands1");
    emit commands->aboutToShow();  // opened while nothing is connected
    EXPECT_FALSE(raw->isEnabled());

    f.ConnectSite(Side::Left,
                  {"s", server.host(), QString::number(server.port()), server.user(), server.password(), "2", ""});
    ASSERT_TRUE(f.side(Side::Left).LoggedIn);
    EXPECT_TRUE(raw->isEnabled());
    QWidget* list = f.pane(Side::Left).list;
    list->setFocus();
    ui.answerInput(std::nullopt);
    QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(ui.inputs.size(), 1);
    EXPECT_EQ(ui.inputs[0].title, "Send Raw");

    // Busy and active side: the other side has no connection.
    f.side(Side::Left).SideBusy = true;
    EXPECT_FALSE(raw->isEnabled());
    f.side(Side::Left).SideBusy = false;
    EXPECT_TRUE(raw->isEnabled());
    f.SetActiveSide(Side::Right);
    EXPECT_FALSE(raw->isEnabled());
    f.SetActiveSide(Side::Left);

    f.ToolButton2Click();  // QUIT; the server closes
    ASSERT_TRUE(waitUntil([&] { return !f.FtpClient(Side::Left).Connected(); }, 5000));
    EXPECT_FALSE(raw->isEnabled());
    QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ui.inputs.size(), 1);
}

TEST_F(Shortcuts, ADisabledCommandDoesNotRun)
{
    TForm1& f = shownAndActive();
    QSignalSpy moveUp(f.item("MoveUp1"), &QAction::triggered);
    f.item("MoveUp1")->setEnabled(false);
    f.LvQueue()->setFocus();
    QTest::keyClick(f.LvQueue(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(moveUp.count(), 0);
    // A disabled command ends the matter; the key does not fall through to the command it has in
    // other widgets.
    EXPECT_FALSE(f.item("SkipListEnabled1")->isChecked());
}

}
