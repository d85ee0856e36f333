// The real lurno program end to end: one instance only, a hole cut through its hook under a
// private Xvfb, and an orderly end on SIGTERM.
#include "tests/holeutil/LurnoTempHome.h"
#include "tests/holeutil/XvfbServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <csignal>
#include <functional>

using lurnotest::LurnoTempHome;
using lurnotest::XvfbServer;

namespace {

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class LurnoProgram {
public:
    explicit LurnoProgram(const LurnoTempHome& home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LURNO_NO_DIALOGS"), QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.configHome());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.runtimeDir());
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(QStringLiteral(LURNO_PROGRAM_PATH), {});
    }
    ~LurnoProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
    QString errors()
    {
        stderrText += QString::fromLocal8Bit(process.readAllStandardError());
        return stderrText;
    }
    bool finished(int ms) { return waitFor([&] { return process.state() == QProcess::NotRunning; }, ms); }

    QProcess process;
    QString stderrText;
};

}

TEST(LurnoProgramTest, SecondStartIsRefusedAndTheFirstCutsHolesUntilTerminated)
{
    XvfbServer xvfb;
    QString error;
    if (!xvfb.start(&error)) {
        if (XvfbServer::required())
            FAIL() << qPrintable(error);
        GTEST_SKIP() << qPrintable(error);
    }
    LurnoTempHome home;

    LurnoProgram first(home);
    ASSERT_TRUE(waitFor([&] { return first.errors().contains(QStringLiteral("Welcome!: Since this is")); }, 10000))
        << qPrintable(first.errors());

    {
        LurnoProgram second(home);
        ASSERT_TRUE(second.finished(10000));
        EXPECT_EQ(second.process.exitCode(), 0);
        EXPECT_TRUE(second.errors().contains(QStringLiteral("Error: Program already loaded."))) << qPrintable(second.errors());
    }
    EXPECT_EQ(first.process.state(), QProcess::Running) << "the first instance was disturbed";

    // A gesture on a window of ours cuts a hole once the hook is in.
    Display* dpy = XOpenDisplay(xvfb.display().toLatin1().constData());
    ASSERT_NE(dpy, nullptr);
    const int screen = DefaultScreen(dpy);
    Window win = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), 100, 100, 300, 200, 0, BlackPixel(dpy, screen),
                                     WhitePixel(dpy, screen));
    XMapRaised(dpy, win);
    XSync(dpy, False);
    auto shaped = [&] {
        Bool b = False, c = False;
        int x, y;
        unsigned w, h;
        XShapeQueryExtents(dpy, win, &b, &x, &y, &w, &h, &c, &x, &y, &w, &h);
        return b == True;
    };
    const bool cut = waitFor([&] {
        XTestFakeMotionEvent(dpy, -1, 150, 150, 0);
        XTestFakeButtonEvent(dpy, 1, True, 0);
        XTestFakeButtonEvent(dpy, 3, True, 0);
        XSync(dpy, False);
        waitFor([] { return false; }, 60);
        XTestFakeMotionEvent(dpy, -1, 250, 230, 0);
        XSync(dpy, False);
        waitFor([] { return false; }, 60);
        XTestFakeButtonEvent(dpy, 1, False, 0);
        XTestFakeButtonEvent(dpy, 3, False, 0);
        XSync(dpy, False);
        return waitFor(shaped, 300);
    }, 8000);
    EXPECT_TRUE(cut) << qPrintable(first.errors());
    XCloseDisplay(dpy);

    ::kill(first.process.processId(), SIGTERM);
    ASSERT_TRUE(first.finished(10000));
    EXPECT_EQ(first.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.process.exitCode(), 0);
    EXPECT_TRUE(home.readStore().contains("\"FirstTime\"=dword:00000000"));

    LurnoProgram again(home);
    EXPECT_FALSE(again.finished(1000)) << "a start after the end was refused: " << qPrintable(again.errors());
    EXPECT_FALSE(again.errors().contains(QStringLiteral("Welcome!")));
}
