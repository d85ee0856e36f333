/*
 * Checks the desktop shell interface from both ends. A recording object takes the place of
 * platform::shell() for as long as it is in scope, and the real DesktopShell starts a program
 * whose effect is looked for on disk.
 */
#include "platform/gui/Shell.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/TempHome.h"
#include "tests/support/gui/RecordingShell.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(Shell, RecordingShellStandsInWhileItLives)
{
    platform::Shell* real = platform::shell();
    {
        testsupport::RecordingShell shell;
        EXPECT_TRUE(platform::shell()->openLocalFile("/tmp/x.txt"));
        EXPECT_TRUE(platform::shell()->startOwnExecutable({"-s"}));
        EXPECT_EQ(shell.files, QStringList({"/tmp/x.txt"}));
        ASSERT_EQ(shell.started.size(), 1);
        // startOwnExecutable is recorded with an empty program and just its arguments.
        EXPECT_TRUE(shell.started[0].program.isEmpty());
        EXPECT_EQ(shell.started[0].arguments, QStringList({"-s"}));
    }
    EXPECT_EQ(platform::shell(), real);
}

TEST(Shell, ProgramArgumentsNeverReachAShell)
{
    testsupport::TempHome home;
    const QString odd = home.path() + "/a b;c $(x)";
    platform::DesktopShell shell;
    ASSERT_TRUE(shell.startProgram("/usr/bin/touch", {odd}));
    // The file is polled for because startProgram may return before touch has run; five seconds
    // bounds the wait.
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(odd) && !deadline.hasExpired())
        QThread::msleep(10);
    // One file of exactly that name: no shell split the argument or ran part of it.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList({"a b;c $(x)"}));
    EXPECT_FALSE(shell.startProgram("", {}));
}

}
