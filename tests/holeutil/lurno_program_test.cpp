// The real lurno program end to end: a hole cut through its hook under a private Xvfb (with a
// sound and no sound device), one instance only, and an orderly end on SIGTERM.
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

// processEvents is also what lets QProcess notice that its child has ended; without it state()
// would not change while waiting. Calls may be nested.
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
    bool finished(int ms)
    {
        return waitFor([&] { return process.state() == QProcess::NotRunning; }, ms);
    }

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
    // A real wave file to play at every hole: CI has no sound device, which must stay silent.
    const QString wave = home.path() + QStringLiteral("/ding.wav");
    {
        QFile f(wave);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray samples(8000, '\x80');
        auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
        auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF" + le32(36 + quint32(samples.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000)
                + le32(8000) + le16(1) + le16(8) + "data" + le32(quint32(samples.size())) + samples);
    }
    home.writeStore("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Varkane\\Lurno]\n\"FirstTime\"=dword:00000000\n"
                    "\"active\"=dword:00000001\n\"cutaway\"=dword:00000000\n\"maxholes\"=dword:00000005\n"
                    "\"shape\"=dword:00000000\n\"pw\"=dword:00000002\n\"solid\"=dword:00000000\n"
                    "\"trap\"=dword:00000001\n\"startup\"=dword:00000000\n\"save\"=dword:00000001\n"
                    "\"tray\"=dword:00000001\n\"play\"=dword:00000001\n\"sound\"=\""
                    + wave.toUtf8() + "\"\n");

    LurnoProgram first(home);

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
    // The outline is how another client sees that the hook has taken the press and the drag:
    // true while it is on screen, with the bounding box of what it shows.
    auto outline = [&](int* right, int* bottom) {
        Window rootRet, parent, *children = nullptr;
        unsigned n = 0;
        XQueryTree(dpy, RootWindow(dpy, screen), &rootRet, &parent, &children, &n);
        bool shown = false;
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            Bool b = False, c = False;
            int bx = 0, by = 0, cx, cy;
            unsigned bw = 0, bh = 0, cw, ch;
            if (XGetWindowAttributes(dpy, children[i], &a) && a.override_redirect && a.map_state == IsViewable
                && XShapeQueryExtents(dpy, children[i], &b, &bx, &by, &bw, &bh, &c, &cx, &cy, &cw, &ch)) {
                shown = true;
                *right = bx + int(bw) - 1;
                *bottom = by + int(bh) - 1;
            }
        }
        if (children)
            XFree(children);
        return shown;
    };
    int right = 0, bottom = 0;
    // Until the program has put its hook in, a press goes unseen: let go and press again.
    const bool cut = waitFor(
        [&] {
            XTestFakeMotionEvent(dpy, -1, 150, 150, 0);
            XTestFakeButtonEvent(dpy, 1, True, 0);
            XTestFakeButtonEvent(dpy, 3, True, 0);
            XSync(dpy, False);
            const bool tracing = waitFor([&] { return outline(&right, &bottom); }, 300);
            if (tracing) {
                XTestFakeMotionEvent(dpy, -1, 250, 230, 0);
                XSync(dpy, False);
                EXPECT_TRUE(waitFor([&] { return outline(&right, &bottom) && right >= 250 && bottom >= 230; }, 3000))
                    << "the drag was not traced";
            }
            XTestFakeButtonEvent(dpy, 1, False, 0);
            XTestFakeButtonEvent(dpy, 3, False, 0);
            XSync(dpy, False);
            return tracing && waitFor(shaped, 3000);
        },
        8000);
    EXPECT_TRUE(cut) << qPrintable(first.errors());
    XCloseDisplay(dpy);

    {
        LurnoProgram second(home);
        ASSERT_TRUE(second.finished(10000));
        EXPECT_EQ(second.process.exitCode(), 0);
        EXPECT_TRUE(second.errors().contains(QStringLiteral("Error: Program already loaded.")))
            << qPrintable(second.errors());
    }
    EXPECT_EQ(first.process.state(), QProcess::Running) << "the first instance was disturbed";

    QFile::remove(home.storePath());  // the end must write it again ("save" is on)
    ::kill(first.process.processId(), SIGTERM);
    ASSERT_TRUE(first.finished(10000));
    EXPECT_EQ(first.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.process.exitCode(), 0);
    EXPECT_TRUE(home.readStore().contains("\"maxholes\"=dword:00000005")) << "settings not saved at the end";

    LurnoProgram again(home);
    EXPECT_FALSE(again.finished(1000)) << "a start after the end was refused: " << qPrintable(again.errors());
    EXPECT_FALSE(first.errors().contains(QStringLiteral("Welcome!"))) << "stored settings were taken for a first run";
}
