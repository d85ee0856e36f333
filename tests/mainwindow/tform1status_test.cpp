/*
 * Feeds status lines and menu actions to a main form that is never connected and checks what
 * follows from them: console and error texts, sounds, the log file, viewer windows, stop buttons
 * and busy flags. AddStatus is the usual way in, and the leading reply code of a line, such as
 * 214, 426 or 550, decides the extra effects. Settings are global, so tests that switch on a sound
 * or the help viewer switch it off again.
 */
#include "mainwindow/TForm1.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "components/WinConsole.h"
#include "core/settings/Settings.h"
#include "dialogs/TFrmDir.h"
#include "mainwindow/ModelessWindows.h"
#include "mainwindow/StatusWriter.h"
#include "mainwindow/ToolbarImages.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"
#include "tests/support/TempHome.h"
#include "tests/support/gui/FakeUi.h"
#include "tests/support/gui/RecordingSound.h"

namespace {

class TForm1StatusTest : public ::testing::Test {
protected:
    // The form is built in the constructor body, when home already exists, and as the later member
    // it is destroyed first. The temporary home therefore outlasts everything the form reads or
    // writes.
    TForm1StatusTest() { form = std::make_unique<TForm1>(); }

    QWidget* openViewer() const { return form->modeless().window(ModelessKind::TextViewer); }
    void releaseClosedWindows() { form->modeless().releaseClosed(); }

    testsupport::TempHome home;
    std::unique_ptr<TForm1> form;
};

TEST_F(TForm1StatusTest, LinesReachTheConsoleInTheirColours)
{
    form->AddStatus("230 Logged in\r\n", StatusColor::Left);
    form->AddStatus("550 No such file", StatusColor::Right);
    TWinConsole* console = form->wcStatus();
    // The trailing line break of the first text must not produce a third, empty line.
    ASSERT_EQ(console->LineCount(), 2);
    EXPECT_EQ(console->GetLine(0), QStringLiteral("230 Logged in"));
    EXPECT_EQ(console->model().line(1).Attributes.front().second.fore, clRed);
    // The error window holds the 550 line alone; the 230 line went to the console only.
    EXPECT_EQ(form->tError()->toPlainText(), QStringLiteral("550 No such file"));
    EXPECT_EQ(console->MaxRemove(), 15);
    EXPECT_EQ(console->SelectColor(), clAqua);
    EXPECT_FALSE(console->URLText().Enabled);
}

TEST_F(TForm1StatusTest, ErrorLinesPlayTheErrorSound)
{
    testsupport::RecordingSound sound;
    settings().errorSound = 2;
    form->AddStatus("230 fine", StatusColor::Left);
    EXPECT_TRUE(sound.beeps.isEmpty());
    form->AddStatus("530 Login incorrect.", StatusColor::Left);
    // Put back before the check on the count, so the sound doesn't stay on for later tests in this
    // process.
    settings().errorSound = 0;
    EXPECT_EQ(sound.beeps.size(), 1);
}

TEST_F(TForm1StatusTest, EscapingExceptionIsRecordedAndShown)
{
    QObject sender;
    // The form is not passed in, yet the message has to reach its console as well as the log. The
    // sender has no object name, so the log entry carries its class name, QObject.
    platform::guarded(&sender, [] { throw std::runtime_error("Unable to write to /x"); });
    EXPECT_EQ(form->wcStatus()->GetLine(0), QStringLiteral("Unable to write to /x"));
    QFile log(platform::dataFile("errorlog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Object Name: QObject\r\nUnable to write to /x\r\n\r\n"));
}

TEST_F(TForm1StatusTest, StatusWindowOpensOnceWithTheConsoleLines)
{
    form->AddStatus("first", StatusColor::Plain);
    form->AddStatus("second", StatusColor::Plain);
    form->wcStatusDblClick();
    auto* viewer = qobject_cast<TFrmDir*>(openViewer());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Status Window"));
    EXPECT_EQ(viewer->text(), QStringLiteral("first\nsecond"));
    form->wcStatusDblClick();
    EXPECT_EQ(openViewer(), viewer);  // a second open does nothing
    viewer->close();
    releaseClosedWindows();
    // No event loop runs here, so deferred deletions have to be delivered by hand. After this the
    // viewer pointer may dangle, which is why the last check asks only that a window exists and
    // doesn't compare addresses.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form->wcStatusDblClick();
    EXPECT_TRUE(openViewer());
}

TEST_F(TForm1StatusTest, HelpReplyOpensTheViewer)
{
    settings().show214 = true;
    // The hyphen in "214-" opens a multi-line reply and "214 " with a space closes it. The lines
    // between carry no code of their own but still belong in the viewer, whose title is the
    // opening line.
    form->AddStatus("214-Commands:", StatusColor::Left);
    form->AddStatus(" USER PASS", StatusColor::Left);
    form->AddStatus("214 End", StatusColor::Left);
    // Reset before the ASSERT, which would leave the test early on failure with the setting still
    // on.
    settings().show214 = false;
    auto* viewer = qobject_cast<TFrmDir*>(openViewer());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("214-Commands:"));
    EXPECT_EQ(viewer->text(), QStringLiteral("214-Commands:\n USER PASS\n214 End"));
}

TEST_F(TForm1StatusTest, CtrlEActionTogglesTheErrorWindow)
{
    QStackedWidget* area = form->consoleArea();
    EXPECT_EQ(area->currentWidget(), form->wcStatus());
    form->item("Action2")->trigger();
    EXPECT_EQ(area->currentWidget(), form->tError());
    form->item("Action2")->trigger();
    EXPECT_EQ(area->currentWidget(), form->wcStatus());
    // Unlike the toggle, these two items each choose a fixed view, so the pair ends on the
    // console.
    form->item("ErrorOnlyStatusWindow1")->trigger();
    form->item("DefaultStatus1")->trigger();
    EXPECT_EQ(area->currentWidget(), form->wcStatus());
}

TEST_F(TForm1StatusTest, AbortedTransferOnOneSideLeavesTheOtherStopButton)
{
    QAction* leftStop = form->item("ToolButton17");
    QAction* rightStop = form->item("ToolButton18");
    // Both buttons start out alike, enabled with image 7, so the 426 for the right side shows as a
    // change to 8 on that button alone. The transfer timer is shared and stops even though the
    // left button stays enabled.
    toolbarimages::setImage(leftStop, 7);
    toolbarimages::setImage(rightStop, 7);
    leftStop->setEnabled(true);
    rightStop->setEnabled(true);
    form->TransferTimer()->start();
    form->AddStatus("426 Connection closed; transfer aborted.", StatusColor::Right, Side::Right);
    EXPECT_FALSE(form->TransferTimer()->isActive());
    EXPECT_FALSE(rightStop->isEnabled());
    EXPECT_EQ(toolbarimages::imageOf(rightStop), 8);
    EXPECT_TRUE(leftStop->isEnabled());
    EXPECT_EQ(toolbarimages::imageOf(leftStop), 7);
}

TEST_F(TForm1StatusTest, SaveToFileWritesTheConsoleLinesAsALogFile)
{
    testsupport::FakeUi ui;
    form->AddStatus("first", StatusColor::Plain);
    form->AddStatus("550 second", StatusColor::Left);
    const QString path = home.path() + "/console";
    QStringList filters;
    ui.answerDialog([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // The filters are copied out while the dialog is alive, since they are checked after it
        // has closed.
        filters = files->nameFilters();
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
    form->item("SavetoFile1")->trigger();
    EXPECT_EQ(filters, QStringList{"Log File (*.log)"});
    QFile saved(path + ".log");  // the log extension is added to a bare name
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file ends every line with CR LF, the last one included, though the texts were added
    // without line breaks.
    EXPECT_EQ(saved.readAll(), QByteArray("first\r\n550 second\r\n"));
    form->item("SavetoFile1")->trigger();  // cancelled: nothing happens
    // The cancelled second dialog is counted too, which proves that the action did ask again.
    EXPECT_EQ(ui.dialogs.size(), 2);
}

TEST_F(TForm1StatusTest, StatusSizeIsClampedWhenApplied)
{
    // A size of 0 is raised to 1, so the console keeps at least one line; 200 passes through
    // unchanged.
    settings().statusSize = 0;
    form->ApplyStatusSize();
    EXPECT_EQ(form->wcStatus()->MaxRecords(), 1);
    settings().statusSize = 200;
    form->ApplyStatusSize();
    EXPECT_EQ(form->wcStatus()->MaxRecords(), 200);
}

}  // namespace

TEST_F(TForm1StatusTest, An426FreesOnlyTheSideThatReceivedIt)
{
    form->side(Side::Left).SideBusy = true;
    form->side(Side::Right).SideBusy = true;
    // The colour and the side are separate arguments. Both sides are busy beforehand, so a 426
    // that cleared every side would fail on the right one.
    form->AddStatus("426 Transfer aborted", StatusColor::Left, Side::Left);
    EXPECT_FALSE(form->side(Side::Left).SideBusy);
    EXPECT_TRUE(form->side(Side::Right).SideBusy);
}
