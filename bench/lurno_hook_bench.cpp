// How fast lurno stores its settings, fills the hook's block and cuts holes under Xvfb.
// Run by hand: build/bench/lurno_hook_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "holeutil/SettingsStorage.h"
#include "holeutil/SharedInfoWriter.h"
#include "holeutil/lurnomhk/HookProbe.h"
#include "holeutil/lurnomhk/lurnomhk.h"
#include "tests/holeutil/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <functional>

namespace {

// Polls done() between short rounds of event handling and gives up after five seconds, so an event
// that never arrives ends the wait instead of hanging the run.
bool pumpUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void benchStorage()
{
    QTemporaryDir dir;
    lurno::SettingsStorage storage(dir.path() + QStringLiteral("/lurno/registry.reg"),
                                   dir.path() + QStringLiteral("/autostart"));
    lurno::LurnoSettings s;
    s.sound = QStringLiteral("/usr/share/sounds/hole.wav");
    constexpr int n = 200;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        s.maxHoles = 1 + i % 100;
        storage.save(s, QStringLiteral("/usr/bin/lurno"));
    }
    const double save = double(t.nsecsElapsed()) / n / 1000.0;
    t.restart();
    for (int i = 0; i < n; ++i)
        storage.load();
    const double load = double(t.nsecsElapsed()) / n / 1000.0;
    std::printf("settings save (13 values + autostart entry, fsync'd): %.1f us\n", save);
    std::printf("settings load: %.1f us\n", load);

    TSharedInfo block{};
    constexpr int m = 1000000;
    t.restart();
    for (int i = 0; i < m; ++i) {
        s.shape = i & 3;
        lurno::writeSharedInfo(block, s);
    }
    std::printf("block write: %.1f ns\n", double(t.nsecsElapsed()) / m);
}

void benchHook()
{
    lurnotest::XvfbServer xvfb;
    QString error;
    if (!xvfb.start(&error)) {
        std::printf("hook: skipped (%s)\n", qPrintable(error));
        return;
    }
    Display* dpy = XOpenDisplay(xvfb.display().toLatin1().constData());
    const int screen = DefaultScreen(dpy);
    Window win = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), 0, 0, 1200, 1000, 0, 0, 0);
    XMapRaised(dpy, win);
    XSync(dpy, False);
    TSharedInfo* block = nullptr;
    GetSharedData(&block);
    block->MaxHoles = 100;
    block->CutOut = 1;
    block->ShapeCode = lurno::ShapeEllipse;
    SetHook(0, 0);

    auto motion = [&](int x, int y) {
        XTestFakeMotionEvent(dpy, -1, x, y, 0);
        XSync(dpy, False);
        pumpUntil([&] {
            const auto p = lurnomhk::hookProbe();
            return !p.tracing || (p.lastX == x && p.lastY == y);
        });
    };
    auto buttons = [&](bool down) {
        XTestFakeButtonEvent(dpy, 1, down, 0);
        XTestFakeButtonEvent(dpy, 3, down, 0);
        XSync(dpy, False);
    };

    // 100 elliptic holes in a 10 x 10 grid: press, drag, release until the cut is done.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 100; ++i) {
        const int x = 20 + (i % 10) * 115, y = 20 + (i / 10) * 95;
        motion(x, y);
        const int ended = lurnomhk::hookProbe().gesturesEnded;
        buttons(true);
        pumpUntil([] { return lurnomhk::hookProbe().tracing; });
        motion(x + 90, y + 70);
        buttons(false);
        pumpUntil([&] { return lurnomhk::hookProbe().gesturesEnded > ended; });
    }
    XSync(dpy, False);
    const double perGesture = double(t.nsecsElapsed()) / 100 / 1e6;
    int count = 0, ordering = 0;
    t.restart();
    XRectangle* rects = XShapeGetRectangles(dpy, win, ShapeBounding, &count, &ordering);
    const double query = double(t.nsecsElapsed()) / 1e6;
    XFree(rects);
    std::printf("hole gesture (press, drag, release, cut), ellipse 90x70: %.2f ms\n", perGesture);
    std::printf("window after 100 elliptic holes: %d rectangles, read back in %.2f ms\n", count, query);

    // A long freehand trace: one motion at a time, each sampled before the next.
    block->ShapeCode = lurno::ShapeFreehand;
    motion(600, 500);
    buttons(true);
    pumpUntil([] { return lurnomhk::hookProbe().tracing; });
    constexpr int samples = 2000;
    t.restart();
    for (int i = 0; i < samples; ++i)
        motion(600 + (i % 400) - 200, 500 + ((i / 400) * 37) % 200);
    const double perSample = double(t.nsecsElapsed()) / samples / 1000.0;
    buttons(false);
    pumpUntil([] { return !lurnomhk::hookProbe().tracing; });
    std::printf("freehand trace: %.1f us per motion sample (round trip incl. XTest and outline)\n", perSample);
    RemoveHook();
    XCloseDisplay(dpy);
}

}

int main(int argc, char** argv)
{
    // Qt itself needs no display; the hook part talks to its own Xvfb server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchStorage();
    benchHook();
    return 0;
}
