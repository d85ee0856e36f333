/*
 * Runs the main window against a settings file and checks what it shows, what it writes back and
 * how it ends. Values for the start go in with writeIni before createShown builds the window; the
 * tests then act through menu items, handlers or close() and read the widgets and the file again.
 * Exit is recorded in exitCalls and exitCode while the window lives on, so its state can still be
 * checked afterwards. The death test at the end builds its own window without the fixture and lets
 * the process really end.
 */
#include "core/queue/QueueModel.h"
#include "mainwindow/RemoteListView.h"
#include "tests/mainwindow/FormFixture.h"

#include "core/queue/QueueModel.h"
#include "dialogs/TForm5.h"
#include "dialogs/TForm6.h"
#include "dialogs/TFrmDir.h"
#include "dialogs/TFrmImport.h"
#include "dialogs/TFrmSite.h"
#include "dialogs/TfrmAbout.h"
#include "mainwindow/ModelessWindows.h"
#include "mainwindow/PaneSplitter.h"
#include "tests/support/gui/FakeUi.h"
#include "tests/support/gui/RecordingShell.h"
#include "tests/support/gui/RecordingSound.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

namespace {

using Lifecycle = FormFixture;

// Nothing is written to the settings file first, so the values below are the window's own
// defaults.
TEST_F(Lifecycle, FirstStartWithoutIniUsesTheDefaultGeometry)
{
    TForm1& f = createShown();
    EXPECT_EQ(f.windowTitle(), "Tarnwick 1.0.57 SR1");
    EXPECT_EQ(f.pos(), QPoint(100, 100));
    EXPECT_EQ(f.size(), QSize(507, 455));
    // The same place an even split gives at this width, as the fresh-start test further down
    // computes it: 507 / 2 - 5 = 253 - 5 = 248.
    EXPECT_EQ(f.TopSplit()->position(), 248);
    EXPECT_EQ(f.BottomSplit()->position(), 248);
    EXPECT_EQ(f.ClientSplit()->position(), 320);
    EXPECT_FALSE(f.isMaximized());
    // The first five appear once "AutoRefresh" and "Race" are 1, as the next test shows; the last
    // three follow the "all" key.
    for (const char* hidden : {"N26", "AutoRefresh1", "DupeAfterRefresh1", "N31", "Race1", "ToolButton21",
                               "ToolButton22", "N2DayFilterDupes1"})
        EXPECT_FALSE(item(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(item("Status1")->isChecked());
    EXPECT_TRUE(item("Queue2")->isChecked());
}

TEST_F(Lifecycle, GeometryIsRestoredAndSavedByExit)
{
    // Each number differs from the defaults of the test above, so a key that is not read shows up
    // as a failure.
    writeIni({{"_Main_", "Left", "40"},
              {"_Main_", "Top", "30"},
              {"_Main_", "Width", "640"},
              {"_Main_", "Height", "480"},
              {"_Main_", "Split 1", "200"},
              {"_Main_", "Split 2", "150"},
              {"_Main_", "Split 3", "260"},
              {"_Main_", "AutoRefresh", "1"},
              {"_Main_", "Race", "1"}});
    TForm1& f = createShown();
    EXPECT_EQ(f.pos(), QPoint(40, 30));
    EXPECT_EQ(f.size(), QSize(640, 480));
    EXPECT_EQ(f.TopSplit()->position(), 200);
    EXPECT_EQ(f.BottomSplit()->position(), 150);
    EXPECT_EQ(f.ClientSplit()->position(), 260);
    for (const char* shown : {"N26", "AutoRefresh1", "DupeAfterRefresh1", "N31", "Race1"})
        EXPECT_TRUE(item(shown)->isVisible()) << shown;

    // All seven values move away from the loaded ones; a save that merely copied the old settings
    // back would not pass.
    f.move(70, 80);
    f.resize(700, 500);
    f.TopSplit()->setPosition(310);
    f.BottomSplit()->setPosition(120);
    f.ClientSplit()->setPosition(230);
    f.item("Exit1")->trigger();
    // The trigger returns here because the fixture only counts the exit, which leaves f valid for
    // the checks that follow.
    EXPECT_EQ(exitCalls, 1);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(f.programState().ShuttingDown);
    const std::vector<std::pair<const char*, const char*>> saved = {
        {"Left", "70"},     {"Top", "80"},      {"Width", "700"},   {"Height", "500"},
        {"Split 1", "310"}, {"Split 2", "120"}, {"Split 3", "230"}, {"State", "0"},
    };
    for (const auto& [key, value] : saved)
        EXPECT_EQ(readIni("_Main_", key), value) << key;
    // The keys stand in the order the program writes them.
    EXPECT_EQ(platform::IniFile(iniPath()).readSectionKeys("_Main_").mid(0, 4),
              (QStringList{"Left", "Top", "Width", "Height"}));
}

TEST_F(Lifecycle, PaneChecksFollowTheSavedSplitters)
{
    // Split 2 at 1 leaves Queue2 unchecked, at 5000 it leaves Status1 unchecked; 5000 lies far
    // beyond the default window and counts as the end. Split 3 at its end unchecks both, although
    // Split 2 stands at 248 in that row. The last row is the control with both panes open.
    struct Case {
        const char* split2;
        const char* split3;
        bool status;
        bool queue;
    };
    // A pane collapsed to the splitter's end at the last exit starts unchecked.
    for (const Case& c : std::vector<Case>{{"1", "320", true, false},
                                           {"5000", "320", false, true},
                                           {"248", "5000", false, false},
                                           {"248", "320", true, true}}) {
        // Both keys are written in each round, so no value of the round before can decide the
        // result.
        writeIni({{"_Main_", "Split 2", c.split2}, {"_Main_", "Split 3", c.split3}});
        TForm1& f = createShown();
        EXPECT_EQ(f.item("Status1")->isChecked(), c.status) << c.split2 << " " << c.split3;
        EXPECT_EQ(f.item("Queue2")->isChecked(), c.queue) << c.split2 << " " << c.split3;
        // Releases this round's window before the keys are rewritten and the next one is built; f
        // must not be used after this.
        form.reset();
    }
}

TEST_F(Lifecycle, MaximisedStateIsRestoredAndTheNormalBoundsKept)
{
    writeIni({{"_Main_", "Left", "40"},
              {"_Main_", "Top", "30"},
              {"_Main_", "Width", "600"},
              {"_Main_", "Height", "420"},
              {"_Main_", "State", "1"}});
    TForm1& f = createShown();
    EXPECT_TRUE(f.isMaximized());
    f.Exit1Click();
    EXPECT_EQ(readIni("_Main_", "State"), "1");
    // The maximised window has a size of its own; saving that one would lose the bounds to return
    // to, so the 600 from the file has to survive the exit.
    EXPECT_EQ(readIni("_Main_", "Width"), "600");
    EXPECT_EQ(readIni("_Main_", "Left"), "40");
}

TEST_F(Lifecycle, MaximisedSplittersComeBackForTheMaximisedSize)
{
    // Saved maximised: the positions do not fit the normal window of 400 x 300.
    writeIni({{"_Main_", "Width", "400"},
              {"_Main_", "Height", "300"},
              {"_Main_", "Split 1", "520"},
              {"_Main_", "Split 2", "560"},
              {"_Main_", "Split 3", "380"},
              {"_Main_", "State", "1"}});
    TForm1& f = createShown();
    // The window system may apply the maximised size some time after show. 600 lies well above the
    // saved width of 400, so passing it means the large size has arrived.
    ASSERT_TRUE(waitUntil([&] { return f.width() > 600; }, 3000));
    // Lets work still pending after the resize finish before the splitters are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.TopSplit()->position(), 520);
    EXPECT_EQ(f.BottomSplit()->position(), 560);
    EXPECT_EQ(f.ClientSplit()->position(), 380);
    // Leaving while still maximised must write the same positions back; if they had been cut to
    // fit 400 x 300 on the way, they would shrink from one start to the next.
    f.Exit1Click();
    EXPECT_EQ(readIni("_Main_", "Split 1"), "520");
    EXPECT_EQ(readIni("_Main_", "Split 3"), "380");
}

TEST_F(Lifecycle, AFreshStartsPanesShareTheMaximisedWidthEvenly)
{
    TForm1& f = createShown();
    EXPECT_EQ(f.TopSplit()->position(), 248);
    f.showMaximized();
    ASSERT_TRUE(waitUntil([&] { return f.width() > 600; }, 3000));
    QCoreApplication::processEvents();
    // Half the width in whole numbers, less 5: a window 1280 wide would give 640 - 5 = 635. The
    // expected value is computed from the live width because the screen size is not known here.
    EXPECT_EQ(f.TopSplit()->position(), f.width() / 2 - 5);
    EXPECT_EQ(f.BottomSplit()->position(), f.width() / 2 - 5);
    // Once the user placed a splitter, it stays where it was put.
    f.TopSplit()->setPosition(200);
    // Back to a width below 600. Only TopSplit was placed by hand, so only its position is
    // checked; sharing the width anew would move it off 200.
    f.showNormal();
    ASSERT_TRUE(waitUntil([&] { return f.width() < 600; }, 3000));
    EXPECT_EQ(f.TopSplit()->position(), 200);
}

TEST_F(Lifecycle, WindowSavedOnAVanishedScreenComesBackOnScreen)
{
    writeIni({{"_Main_", "Left", "-5000"}, {"_Main_", "Top", "9000"}});
    TForm1& f = createShown();
    // Only the top left corner has to be on the screen's usable area; the exact place is left
    // open.
    EXPECT_TRUE(f.screen()->availableGeometry().contains(f.pos()));
}

TEST_F(Lifecycle, ShowingAgainDoesNotRunTheFirstShowAgain)
{
    TForm1& f = createShown();
    // 150 is not the default of 248, so a second run of the first-show setup would be seen as a
    // jump back.
    f.TopSplit()->setPosition(150);
    f.hide();
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.TopSplit()->position(), 150);
}

TEST_F(Lifecycle, ExitEndsEvenWhenTheSettingsCannotBeWritten)
{
    // A folder where the settings file should be: every write of it fails.
    ASSERT_TRUE(QDir().mkpath(iniPath()));
    // The start, too, has to get by with a folder in place of the file.
    TForm1& f = createShown();
    f.item("Exit1")->trigger();
    EXPECT_EQ(exitCalls, 1);
    EXPECT_EQ(exitCode, 0);
}

TEST_F(Lifecycle, ExitInsideAWaitingCallSavesFirstAndEndsFromThere)
{
    TForm1& f = createShown();
    f.TopSplit()->setPosition(222);
    bool savedBeforeEnd = false;
    // Stays -1 if the process end is never reached, which the last check tells apart from an end
    // after the loop (0) and inside it (1).
    int loopDepthAtEnd = -1;
    QEventLoop wait;  // stands for an engine call waiting on its socket
    // Takes the place of the fixture's hook. The file is read inside it because only there can it
    // be shown that the save came before the end, not merely before the test's checks.
    f.terminateProcess = [&](int code) {
        exitCode = code;
        savedBeforeEnd = readIni("_Main_", "Split 1") == "222";
        loopDepthAtEnd = wait.isRunning() ? 1 : 0;
        wait.quit();
    };
    // A timer of 0 ms fires only once events are processed, so the exit runs inside wait.exec()
    // and not before it.
    QTimer::singleShot(0, &f, [&] { f.item("Exit1")->trigger(); });
    // A way out if the exit never comes: the test then fails on its checks after 3 s and does not
    // hang.
    QTimer::singleShot(3000, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(savedBeforeEnd);
    EXPECT_EQ(loopDepthAtEnd, 1);
}

TEST_F(Lifecycle, ClosingTheWindowRunsTheExitCommand)
{
    TForm1& f = createShown();
    f.close();
    EXPECT_EQ(exitCalls, 1);
    // readIni answers "<missing>" for an absent key, so any other value shows that closing also
    // saved the settings.
    EXPECT_NE(readIni("_Main_", "Left"), "<missing>");
}

struct ModelessCase {
    const char* name;
    ModelessKind kind;
    std::function<void(TForm1&)> open;
    // Compared through QObject::inherits, so it must be spelled exactly as the class is known to
    // Qt's meta-object system; a typing error would count zero windows.
    const char* className;
};

// Closing only hides a window and starts WinTimer; the object is released when the timer's handler
// runs. Until then a request to open the same kind does nothing, and afterwards it builds a new
// window.
TEST_F(Lifecycle, EachModelessWindowOpensOnceAndIsReleasedByTheTimer)
{
    const std::vector<ModelessCase> cases = {
        {"site manager", ModelessKind::SiteManager, [](TForm1& f) { f.SiteManager1Click(); }, "TFrmSite"},
        {"preferences", ModelessKind::Preferences, [](TForm1& f) { f.Preferences1Click(); }, "TForm5"},
        {"about", ModelessKind::About, [](TForm1& f) { f.item("About1")->trigger(); }, "TfrmAbout"},
        {"command editor", ModelessKind::CommandEditor, [](TForm1& f) { f.item("Define1")->trigger(); }, "TForm6"},
        {"text viewer", ModelessKind::TextViewer, [](TForm1& f) { f.OpenTextViewer(); }, "TFrmDir"},
        {"import", ModelessKind::Import, [](TForm1& f) { f.OpenImportWindow(); }, "TFrmImport"},
    };
    TForm1& f = createShown();
    // Searches the children of the main window, so a window created without f among its parents
    // would not be counted.
    auto windowsOf = [&](const char* className) {
        int n = 0;
        for (QWidget* w : f.findChildren<QWidget*>())
            n += w->inherits(className) ? 1 : 0;
        return n;
    };
    for (const ModelessCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(f);
        // The second request must find the first window and not add another; the count below stays
        // at 1.
        c.open(f);
        EXPECT_EQ(windowsOf(c.className), 1);
        // A QPointer turns null when its object is destroyed, which is how the release is proved
        // further down.
        QPointer<QWidget> window = f.modeless().window(c.kind);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->frameGeometry().topLeft(),
                  ModelessWindows::centredOver(f.frameGeometry(), window->frameGeometry().size()));

        window->close();
        EXPECT_TRUE(f.WinTimer()->isActive());
        c.open(f);  // closed but not released yet: nothing happens
        EXPECT_EQ(windowsOf(c.className), 1);
        EXPECT_FALSE(window->isVisible());

        // The handler is called directly to avoid waiting for the interval.
        f.WinTimerTimer();
        EXPECT_FALSE(f.WinTimer()->isActive());
        // The deletion is posted as an event and would otherwise wait for an event loop; this
        // delivers it at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        EXPECT_FALSE(f.modeless().isOpen(c.kind));

        c.open(f);
        EXPECT_EQ(windowsOf(c.className), 1);
        f.modeless().window(c.kind)->close();
        f.WinTimerTimer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Lifecycle, AWindowDestroyedWithoutClosingCanBeOpenedAgain)
{
    TForm1& f = createShown();
    f.About1Click();
    // Deleting goes past close() and thus past the timer, so the record of open windows has to
    // notice the destruction itself; otherwise About would count as open for good.
    delete f.modeless().window(ModelessKind::About);
    EXPECT_FALSE(f.modeless().isOpen(ModelessKind::About));
    f.About1Click();
    EXPECT_TRUE(f.modeless().isOpen(ModelessKind::About));
}

TEST_F(Lifecycle, SettingsWithoutAFileSetTheWindowsControls)
{
    TForm1& f = createShown();
    for (Side s : bothSides) {
        EXPECT_FALSE(f.pane(s).idleTimer->isActive());
        // Milliseconds: the default is 120 s. The interval is set even though the timer is not
        // running.
        EXPECT_EQ(f.pane(s).idleTimer->interval(), 120000);
        EXPECT_EQ(f.pane(s).list->columnWidth(3), 50);
        EXPECT_EQ(f.pane(s).list->columnWidth(4), 50);
        // Width 0 hides this column; the "Attrib" key brings it to 70, as the next test checks.
        EXPECT_EQ(f.pane(s).list->columnWidth(5), 0);
        EXPECT_EQ(f.pane(s).treeSplit->position(), 0);
    }
    for (const char* checked : {"Vertical1", "VerticalLayout1", "Idle1", "OverWrite1", "NonRecursive1", "ExactMatch1",
                                "Size1", "Date1", "Owner1", "group1"})
        EXPECT_TRUE(item(checked)->isChecked()) << checked;
    for (const char* unchecked : {"Horizontal1", "HorizontalLayout1", "Disconnect1", "Skip1", "Recursive1",
                                  "PartialMatch1", "Attrib1", "AntiIdle1", "SkipListEnabled1", "CacheDirectories1"})
        EXPECT_FALSE(item(unchecked)->isChecked()) << unchecked;
    EXPECT_TRUE(f.BottomSplit()->sideBySide());
}

TEST_F(Lifecycle, LoadSettingsAppliesTheFileAndCanRunAgain)
{
    writeIni({{"_Main_", "Idle Time", "30"},
              {"_Main_", "Anti-Idle", "1"},
              {"_Main_", "Attrib", "1"},
              {"_Main_", "Left Tree", "1"},
              {"_Main_", "Status Style", "0"}});
    TForm1& f = createShown();
    for (Side s : bothSides) {
        EXPECT_TRUE(f.pane(s).idleTimer->isActive());
        // "Idle Time" is in seconds: 30 * 1000 = 30000 ms.
        EXPECT_EQ(f.pane(s).idleTimer->interval(), 30000);
        EXPECT_EQ(f.pane(s).list->columnWidth(5), 70);
    }
    // Only "Left Tree" is set, and it opens that side's tree to half of the splitter's extent;
    // without the key the position is 0.
    EXPECT_EQ(f.pane(Side::Left).treeSplit->position(), f.pane(Side::Left).treeSplit->extent() / 2);
    EXPECT_FALSE(f.BottomSplit()->sideBySide());
    EXPECT_TRUE(item("HorizontalLayout1")->isChecked());

    // As after the preferences dialog's OK: the file changed, the window follows.
    writeIni({{"_Main_", "Idle Time", "0"}, {"_Main_", "Skip File", "1"}, {"_Main_", "Status Style", "1"}});
    // The same window takes the new values without a restart: the timers stop, the check moves
    // from OverWrite1 to Skip1, and the lower panes stand side by side again.
    f.LoadSettings();
    for (Side s : bothSides)
        EXPECT_FALSE(f.pane(s).idleTimer->isActive());
    EXPECT_TRUE(item("Skip1")->isChecked());
    EXPECT_FALSE(item("OverWrite1")->isChecked());
    EXPECT_TRUE(f.BottomSplit()->sideBySide());
}

TEST_F(Lifecycle, TwoDayCommandsFollowTheAllKeyAndItsToggle)
{
    writeIni({{"_Main_", "all", "1"}});
    createShown();
    EXPECT_TRUE(item("ToolButton21")->isVisible());
    EXPECT_TRUE(item("N2DayFilterDupes1")->isVisible());
    item("ALL")->trigger();
    for (const char* name : {"ToolButton21", "ToolButton22", "N2DayFilterDupes1"})
        EXPECT_FALSE(item(name)->isVisible()) << name;
    // The toggle writes its key at once and does not leave it to the exit.
    EXPECT_EQ(readIni("_Main_", "all"), "0");
    item("ALL")->trigger();
    EXPECT_TRUE(item("ToolButton22")->isVisible());
    EXPECT_EQ(readIni("_Main_", "all"), "1");
}

TEST_F(Lifecycle, AutoRefreshSwitch)
{
    // Without "AutoRefresh" = 1 the switch only disables itself and writes nothing.
    TForm1& f = createShown();
    f.AutoRefresh1Click();
    EXPECT_FALSE(item("AutoRefresh1")->isEnabled());
    EXPECT_FALSE(item("DupeAfterRefresh1")->isEnabled());
    EXPECT_EQ(readIni("_Main_", "Auto Refresh Enabled"), "<missing>");

    // The window is not reloaded after this, so the switch must look the key up when it is
    // clicked.
    writeIni({{"_Main_", "AutoRefresh", "1"}});
    // The first click left the action disabled, and a disabled action ignores trigger().
    item("AutoRefresh1")->setEnabled(true);
    item("AutoRefresh1")->trigger();
    EXPECT_TRUE(item("AutoRefresh1")->isChecked());
    for (Side s : bothSides)
        EXPECT_TRUE(form->pane(s).idleTimer->isActive());
    EXPECT_EQ(readIni("_Main_", "Auto Refresh Enabled"), "1");
    item("AutoRefresh1")->trigger();
    EXPECT_FALSE(item("AutoRefresh1")->isChecked());
    for (Side s : bothSides)
        EXPECT_FALSE(form->pane(s).idleTimer->isActive());
    EXPECT_EQ(readIni("_Main_", "Auto Refresh Enabled"), "0");
}

TEST_F(Lifecycle, ExitWithANonEmptyQueueAsksFirstWhenTheUserWantsIt)
{
    writeIni({{"_Confirm_", "ExitEmptyQueue", "1"}});
    testsupport::FakeUi ui;
    testsupport::RecordingSound sound;
    TForm1& f = createShown();
    f.queue().append(QueueEntry{"a.txt", "/t/a.txt", "1", qkFile, qdFxpLeftToRight});

    // The answer has to be in place before close(), which asks its question before it returns.
    ui.answerMessage(QMessageBox::No);
    f.close();
    EXPECT_EQ(exitCalls, 0);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Exit with non empty queue?");
    EXPECT_EQ(ui.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(sound.beeps, QList<platform::SoundKind>{platform::SoundKind::Question});

    ui.answerMessage(QMessageBox::Yes);
    f.close();
    EXPECT_EQ(exitCalls, 1);

    // The exit command itself never asks.
    f.queue().clear();
    // With the queue empty the close asks nothing, so the count stays at the two questions above.
    f.close();
    EXPECT_EQ(ui.messages.size(), 2);
}

TEST_F(Lifecycle, HelpMenuAndNewSessionGoThroughTheDesktop)
{
    testsupport::FakeUi ui;
    testsupport::RecordingShell shell;
    testsupport::RecordingSound sound;
    TForm1& f = createShown();
    f.item("Whatsnewtxt1")->trigger();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Unable to find the whatsnew.txt");
    EXPECT_EQ(ui.messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(sound.beeps, QList<platform::SoundKind>{platform::SoundKind::Stop});
    // The file is looked for first; when it is missing, the desktop is not asked to open anything.
    EXPECT_TRUE(shell.files.isEmpty());

    // An empty file is enough, since only its presence decides between the message and the
    // desktop.
    QFile whatsNew(platform::dataFile("whatsnew.txt"));
    ASSERT_TRUE(whatsNew.open(QIODevice::WriteOnly));
    whatsNew.close();
    f.item("Whatsnewtxt1")->trigger();
    EXPECT_EQ(shell.files, QStringList{platform::dataFile("whatsnew.txt")});
    EXPECT_EQ(ui.messages.size(), 1);

    // Help (F1) found its page, but no program opens it: a message says so.
    QFile help(platform::dataFile("Tarnwick.html"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    // The recorder still notes the request but reports failure, which leads to the second message.
    shell.succeed = false;
    f.item("HelpFile1")->trigger();
    EXPECT_EQ(shell.files.last(), platform::dataFile("Tarnwick.html"));
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].text, "No program could be started to open " + platform::dataFile("Tarnwick.html"));
    shell.succeed = true;

    f.item("NewSession1")->trigger();
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_TRUE(shell.started[0].program.isEmpty());
    EXPECT_TRUE(shell.started[0].arguments.isEmpty());
}

TEST_F(Lifecycle, EventSoundsByKind)
{
    testsupport::RecordingSound sound;
    TForm1& f = create();
    // Of these six kinds and the call after them, only two beep and one plays the file; the others
    // stay silent.
    for (int kind : {-1, 0, 1, 5, 6, 7})
        f.PlayEventSound("/sounds/ring.wav", kind);
    // With an empty path no file is played: waves holds the one real path and no empty entry.
    f.PlayEventSound("", 6);
    EXPECT_EQ(sound.beeps, (QList<platform::SoundKind>{platform::SoundKind::Asterisk, platform::SoundKind::Stop}));
    EXPECT_EQ(sound.waves, QStringList{"/sounds/ring.wav"});
}

TEST_F(Lifecycle, HideAndRestoreKeepTheWindowReachable)
{
    TForm1& f = createShown();
    f.item("Hide1")->trigger();
    // With a notification area the window hides, without one it is minimised.
    EXPECT_TRUE(!f.isVisible() || f.isMinimized());
    f.item("Restore1")->trigger();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.isMinimized());
    EXPECT_EQ(f.windowTitle(), "Tarnwick 1.0.57 SR1");
}

}

namespace {

TEST(LifecycleDeathTest, ExitEndsTheProcessAtOnce)
{
    // This style starts the test program afresh for the child. A plain fork would copy only the
    // calling thread, which is risky once Qt has started others.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempHome home;
    // If the exit returned, the text after the trigger would reach stderr and the block would run
    // to its end; either makes the check fail, as would an exit code other than 0.
    EXPECT_EXIT(
        {
            TForm1 f;
            f.show();
            QCoreApplication::processEvents();
            f.item("Exit1")->trigger();
            std::fputs("still running after exit", stderr);
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("still running")));
}

}
