// The hook library on a private Xvfb, driven with XTest input the way a user's mouse would.
// Qt and GoogleTest before Xlib, whose macros (None, Bool, Status) break them.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "holeutil/lurnomhk/HoleSound.h"
#include "holeutil/lurnomhk/HookProbe.h"
#include "holeutil/lurnomhk/lurnomhk.h"
#include "tests/holeutil/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <functional>
#include <vector>

namespace {

using lurnotest::XvfbServer;

// Takes the place of the real player and keeps the paths in the order they were asked for, so a
// test can check both which sound was played and how often, with no sound device.
struct RecordingPlayer : lurnomhk::HoleSoundPlayer {
    QStringList played;
    void play(const QString& path) override { played << path; }
};

// The test window: 300 x 200 at (100,100); with no window manager it sits exactly there.
constexpr int WinX = 100, WinY = 100, WinW = 300, WinH = 200;

class HookTest : public ::testing::Test {
protected:
    // One server for the whole program (the hook keeps its connection); stopped at exit.
    static XvfbServer& server()
    {
        static XvfbServer s;
        // A static initializer runs once, even when start() fails. Later tests then find the same
        // startError_ and skip or fail without waiting for the server again.
        static const bool started = [] {
            if (!s.start(&startError_))
                startError_ = QStringLiteral("no Xvfb: ") + startError_;
            return true;
        }();
        (void)started;
        return s;
    }

    void SetUp() override
    {
        // Must come before startError_ is read, since this call is what fills it.
        XvfbServer& xvfb = server();
        if (!startError_.isEmpty()) {
            if (XvfbServer::required())
                FAIL() << qPrintable(startError_);
            GTEST_SKIP() << qPrintable(startError_);
        }
        dpy_ = XOpenDisplay(xvfb.display().toLatin1().constData());
        ASSERT_NE(dpy_, nullptr);
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(dpy_, &event, &error, &major, &minor));
        TSharedInfo* block = nullptr;
        ASSERT_EQ(GetSharedData(&block), 1);
        ASSERT_NE(block, nullptr);
        // The block is shared memory in the plain sense: what a test writes through this pointer
        // needs no further call to reach the hook.
        block_ = block;
        // A limit of 100 keeps the hole count out of the way of tests that are not about it.
        setBlock(lurno::ShapeRectangle, true, 100);
        lurnomhk::setHoleSoundPlayer(&player_);
        // Start every case from a known pointer with no button down.
        XTestFakeMotionEvent(dpy_, -1, 5, 5, 0);
        XSync(dpy_, False);
        window_ = createWindow(WinX, WinY, WinW, WinH);
        SetHook(0, 0);
    }

    void TearDown() override
    {
        // TearDown also runs after a SetUp that skipped or failed, hence the check of dpy_ below.
        // The player is unset because player_ dies with the fixture, and closing the connection
        // destroys the windows made through it.
        RemoveHook();
        lurnomhk::setHoleSoundPlayer(nullptr);
        if (dpy_) {
            XCloseDisplay(dpy_);
            dpy_ = nullptr;
        }
    }

    void setBlock(int shapeCode, bool cutOut, int maxHoles, bool trap = false, const QByteArray& sound = {})
    {
        block_->ShapeCode = uint8_t(shapeCode);
        block_->CutOut = cutOut;
        block_->MaxHoles = maxHoles;
        block_->PenWidth = 2;
        block_->SolidLine = 0;
        block_->TrapCursor = trap;
        // The path is stored as a length byte and then its bytes, without a terminator:
        // "/tmp/hole.wav" gives 13 and 13 bytes, an empty array just 0. The length has to fit in
        // that one byte.
        block_->SoundFile[0] = uint8_t(sound.size());
        std::memcpy(block_->SoundFile + 1, sound.constData(), size_t(sound.size()));
    }

    // Keeps the Qt event loop turning between checks, so that work waiting there gets done; a
    // plain sleep would hold it up. done() is tested before the clock, so a condition that already
    // holds returns at once, and one that is always false makes this a pause of ms.
    static bool pumpUntil(const std::function<bool()>& done, int ms = 3000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    Window createWindow(int x, int y, int w, int h)
    {
        const int screen = DefaultScreen(dpy_);
        Window win = XCreateSimpleWindow(dpy_, RootWindow(dpy_, screen), x, y, unsigned(w), unsigned(h), 0,
                                         BlackPixel(dpy_, screen), WhitePixel(dpy_, screen));
        XMapRaised(dpy_, win);
        XSync(dpy_, False);
        // Mapping is only a request. A press sent before the window is viewable would land on
        // whatever lies beneath it.
        EXPECT_TRUE(pumpUntil([&] {
            XWindowAttributes a;
            return XGetWindowAttributes(dpy_, win, &a) && a.map_state == IsViewable;
        }));
        return win;
    }

    void moveTo(int x, int y)
    {
        XTestFakeMotionEvent(dpy_, -1, x, y, 0);
        XSync(dpy_, False);
        if (lurnomhk::hookProbe().tracing) {
            EXPECT_TRUE(pumpUntil([&] {
                const auto p = lurnomhk::hookProbe();
                return p.lastX == x && p.lastY == y;
            })) << "no sample at "
                << x << "," << y;
        }
    }

    void buttons(std::initializer_list<int> which, bool down)
    {
        for (int b : which)
            XTestFakeButtonEvent(dpy_, unsigned(b), down, 0);
        XSync(dpy_, False);
    }

    // Press both buttons at the first point, drag through the rest, release.
    // expectTrace false: the press is expected to be ignored (desktop, removed hook).
    void gesture(const std::vector<XPoint>& path, bool expectTrace = true)
    {
        moveTo(path.front().x, path.front().y);
        const int before = lurnomhk::hookProbe().gesturesEnded;
        buttons({1, 3}, true);
        const bool began = pumpUntil([] { return lurnomhk::hookProbe().tracing; }, expectTrace ? 3000 : 100);
        EXPECT_EQ(began, expectTrace);
        for (size_t i = 1; began && i < path.size(); ++i)
            moveTo(path[i].x, path[i].y);
        buttons({1, 3}, false);
        if (began)
            EXPECT_TRUE(pumpUntil([&] { return lurnomhk::hookProbe().gesturesEnded > before; }));
        else
            pumpUntil([] { return false; }, 50);  // give an ignored gesture its chance to go wrong
        XSync(dpy_, False);
    }

    void dragRect(int x1, int y1, int x2, int y2, bool expectTrace = true)
    {
        gesture({{short(x1), short(y1)}, {short(x2), short(y2)}}, expectTrace);
    }

    // Is the window point (x, y) inside the window's bounding shape?
    bool covered(Window win, int x, int y)
    {
        int count = 0, ordering = 0;
        XRectangle* rects = XShapeGetRectangles(dpy_, win, ShapeBounding, &count, &ordering);
        bool inside = false;
        for (int i = 0; i < count; ++i)
            if (x >= rects[i].x && x < rects[i].x + rects[i].width && y >= rects[i].y
                && y < rects[i].y + rects[i].height)
                inside = true;
        if (rects)
            XFree(rects);
        return inside;
    }

    bool shaped(Window win)
    {
        Bool b = False, c = False;
        int x, y;
        unsigned w, h;
        // Only the bounding flag b matters here, so both boxes may be written to the same
        // variables.
        XShapeQueryExtents(dpy_, win, &b, &x, &y, &w, &h, &c, &x, &y, &w, &h);
        return b;
    }

    // The mapped override-redirect window while tracing, or None.
    Window overlay()
    {
        Window rootRet, parent, *children = nullptr, found = None;
        unsigned n = 0;
        // The test windows are not override-redirect, so a viewable top-level window that is must
        // be the outline. Children come in stacking order from the bottom up, so the last match is
        // the topmost one.
        XQueryTree(dpy_, DefaultRootWindow(dpy_), &rootRet, &parent, &children, &n);
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy_, children[i], &a) && a.override_redirect && a.map_state == IsViewable)
                found = children[i];
        }
        if (children)
            XFree(children);
        return found;
    }

    unsigned long pixelAt(int x, int y)
    {
        // Reading through the root window gives what is visible on screen at that point, whichever
        // window drew it.
        XImage* image = XGetImage(dpy_, DefaultRootWindow(dpy_), x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return p;
    }

    bool overlayMapped()
    {
        Window rootRet, parent, *children = nullptr;
        unsigned n = 0;
        XQueryTree(dpy_, DefaultRootWindow(dpy_), &rootRet, &parent, &children, &n);
        bool mapped = false;
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy_, children[i], &a) && a.override_redirect && a.map_state == IsViewable)
                mapped = true;
        }
        if (children)
            XFree(children);
        return mapped;
    }

    static QString startError_;
    Display* dpy_ = nullptr;
    TSharedInfo* block_ = nullptr;
    Window window_ = None;
    RecordingPlayer player_;
};

QString HookTest::startError_;

// Window coordinates of the probes below: the drag spans window (50,50)..(150,130).
struct ShapeCase {
    const char* name;
    int shapeCode;
    bool cutOut;
    std::vector<XPoint> path;   // root coordinates
    std::vector<XPoint> holes;  // window points that must be cut away
    std::vector<XPoint> kept;   // window points that must stay
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class HookShapeTest : public HookTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(HookShapeTest, TracedShapeIsCutFromTheWindow)
{
    const ShapeCase& c = GetParam();
    // The sound file need not exist, because RecordingPlayer only notes its path.
    setBlock(c.shapeCode, c.cutOut, 1, false, "/tmp/hole.wav");
    gesture(c.path);
    for (XPoint p : c.holes)
        EXPECT_FALSE(covered(window_, p.x, p.y)) << c.name << ": " << p.x << "," << p.y << " should be cut";
    for (XPoint p : c.kept)
        EXPECT_TRUE(covered(window_, p.x, p.y)) << c.name << ": " << p.x << "," << p.y << " should stay";
    EXPECT_EQ(player_.played, QStringList{QStringLiteral("/tmp/hole.wav")});
    EXPECT_FALSE(overlayMapped()) << "outline left on screen";
}

const std::vector<XPoint> Drag = {{150, 150}, {250, 230}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, HookShapeTest,
    ::testing::Values(
        ShapeCase{"rectangle",
                  lurno::ShapeRectangle,
                  true,
                  Drag,
                  {{100, 90}, {51, 51}, {149, 129}},
                  {{10, 10}, {48, 90}, {152, 90}}},
        ShapeCase{"kept section",
                  lurno::ShapeRectangle,
                  false,
                  Drag,
                  {{10, 10}, {48, 90}, {290, 190}},
                  {{100, 90}, {51, 51}}},
        ShapeCase{"ellipse", lurno::ShapeEllipse, true, Drag, {{100, 90}}, {{52, 52}, {148, 128}, {10, 10}}},
        ShapeCase{"round rectangle", lurno::ShapeRoundRectangle, true, Drag, {{100, 90}, {100, 52}}, {{51, 51}, {10, 10}}},
        ShapeCase{"freehand triangle",
                  lurno::ShapeFreehand,
                  true,
                  {{150, 150}, {250, 150}, {200, 230}, {150, 150}},
                  {{100, 77}},
                  {{55, 125}, {145, 125}, {10, 10}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST_F(HookTest, MaxHolesLimitsHolesPerWindow)
{
    // The three squares start at window x 10, 60 and 110 and are 30 wide, so they never touch and
    // 25, 75 and 125 are their centres. With a limit of 2 the third must be neither cut nor heard.
    setBlock(lurno::ShapeRectangle, true, 2, false, "/tmp/hole.wav");
    dragRect(110, 110, 140, 140);
    dragRect(160, 110, 190, 140);
    dragRect(210, 110, 240, 140);
    EXPECT_FALSE(covered(window_, 25, 25));
    EXPECT_FALSE(covered(window_, 75, 25));
    EXPECT_TRUE(covered(window_, 125, 25)) << "a third hole was cut";
    EXPECT_EQ(player_.played.size(), 2);
}

TEST_F(HookTest, BothButtonsOnTheWindowRemoveItsHoles)
{
    dragRect(150, 150, 250, 230);
    ASSERT_TRUE(shaped(window_));
    // Root (120,120) is window (20,20), outside the hole at (50,50) to (150,130), so the click
    // still hits the window.
    gesture({{120, 120}});
    EXPECT_FALSE(shaped(window_));
    EXPECT_TRUE(covered(window_, 100, 90) || !shaped(window_));
}

TEST_F(HookTest, BothButtonsInsideAHoleKeepTheHoles)
{
    dragRect(150, 150, 250, 230);
    gesture({{200, 190}}, false);  // the desktop shows through here
    EXPECT_TRUE(shaped(window_));
    EXPECT_FALSE(covered(window_, 100, 90));
}

TEST_F(HookTest, RemovalRestoresAShapeTheWindowAlreadyHad)
{
    // Two bands with rows 100 to 119 missing between them. Removing the holes must bring back
    // exactly these, not the full window rectangle.
    XRectangle own[] = {{0, 0, 300, 100}, {0, 120, 300, 80}};
    XShapeCombineRectangles(dpy_, window_, ShapeBounding, 0, 0, own, 2, ShapeSet, YXBanded);
    XSync(dpy_, False);
    // In window coordinates this is (50,10) to (150,90), wholly within the upper band. The click
    // that removes it lands at window (20,150), in the lower band.
    dragRect(150, 110, 250, 190);
    ASSERT_FALSE(covered(window_, 100, 50));
    gesture({{120, 250}});
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(dpy_, window_, ShapeBounding, &count, &ordering);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(rects[0].y, 0);
    EXPECT_EQ(rects[0].height, 100);
    EXPECT_EQ(rects[1].y, 120);
    EXPECT_EQ(rects[1].height, 80);
    XFree(rects);
}

TEST_F(HookTest, TrapCursorKeepsThePointerInsideTheWindow)
{
    for (bool trap : {true, false}) {
        setBlock(lurno::ShapeRectangle, true, 100, trap);
        moveTo(trap ? 120 : 110, trap ? 120 : 110);  // the second start lies outside the first hole
        buttons({1, 3}, true);
        ASSERT_TRUE(pumpUntil([] { return lurnomhk::hookProbe().tracing; }));
        XTestFakeMotionEvent(dpy_, -1, 1200, 1000, 0);
        XSync(dpy_, False);
        int x = 0, y = 0;
        auto pointerAt = [&] {
            Window r, c;
            int wx, wy;
            unsigned m;
            XQueryPointer(dpy_, DefaultRootWindow(dpy_), &r, &c, &x, &y, &wx, &wy, &m);
        };
        if (trap) {
            EXPECT_TRUE(pumpUntil([&] {
                pointerAt();
                return x < WinX + WinW && y < WinY + WinH;
            })) << "pointer at "
                << x << "," << y;
            EXPECT_EQ(x, WinX + WinW - 1);
            EXPECT_EQ(y, WinY + WinH - 1);
        } else {
            EXPECT_TRUE(pumpUntil([] { return lurnomhk::hookProbe().lastX == 1200; }));
            pointerAt();
            EXPECT_EQ(x, 1200);
            EXPECT_EQ(y, 1000);
        }
        const int before = lurnomhk::hookProbe().gesturesEnded;
        buttons({1, 3}, false);
        ASSERT_TRUE(pumpUntil([&] { return lurnomhk::hookProbe().gesturesEnded > before; }));
    }
}

TEST_F(HookTest, OneButtonAloneCutsNothing)
{
    for (int button : {1, 3}) {
        moveTo(150, 150);
        buttons({button}, true);
        moveTo(250, 230);
        buttons({button}, false);
    }
    // There is no event to wait for when nothing should happen, so give a wrong trace 100 ms to
    // show itself.
    pumpUntil([] { return false; }, 100);
    EXPECT_FALSE(lurnomhk::hookProbe().tracing);
    EXPECT_FALSE(shaped(window_));
}

TEST_F(HookTest, RemovedHookCutsNothingAndRepeatedCallsAreHarmless)
{
    RemoveHook();
    RemoveHook();
    dragRect(150, 150, 250, 230, false);
    EXPECT_FALSE(shaped(window_));
    SetHook(0, 0);
    SetHook(0, 0);
    setBlock(lurno::ShapeRectangle, true, 100);
    dragRect(150, 150, 250, 230);
    // Window (10,10) to (30,30), clear of the first hole, so the press reaches the window and cuts
    // a second one.
    dragRect(110, 110, 130, 130);
    EXPECT_FALSE(covered(window_, 100, 90));
    EXPECT_FALSE(covered(window_, 20, 20));
    EXPECT_EQ(lurnomhk::hookProbe().gesturesEnded >= 2, true);
}

TEST_F(HookTest, BlockChangesApplyFromTheNextShapeOn)
{
    setBlock(lurno::ShapeRectangle, true, 100);
    moveTo(150, 150);
    buttons({1, 3}, true);
    ASSERT_TRUE(pumpUntil([] { return lurnomhk::hookProbe().tracing; }));
    EXPECT_TRUE(pumpUntil([&] { return overlayMapped(); })) << "no outline while tracing";
    block_->ShapeCode = lurno::ShapeEllipse;  // while the rectangle is being traced
    moveTo(250, 230);
    const int before = lurnomhk::hookProbe().gesturesEnded;
    buttons({1, 3}, false);
    ASSERT_TRUE(pumpUntil([&] { return lurnomhk::hookProbe().gesturesEnded > before; }));
    EXPECT_FALSE(covered(window_, 51, 51)) << "the running gesture changed shape";

    Window other = createWindow(500, 100, 300, 200);
    dragRect(550, 150, 650, 230);
    EXPECT_TRUE(covered(other, 52, 52)) << "the next gesture is not an ellipse";
    EXPECT_FALSE(covered(other, 100, 90));
}

TEST_F(HookTest, OutlineFollowsPenWidthAndLineStyleAndTakesNoInput)
{
    struct Case {
        int pen;
        bool solid;
    } cases[] = {{1, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        setBlock(lurno::ShapeRectangle, true, 100);
        block_->PenWidth = c.pen;
        block_->SolidLine = c.solid;
        moveTo(110, 110);
        buttons({1, 3}, true);
        ASSERT_TRUE(pumpUntil([] { return lurnomhk::hookProbe().tracing; }));
        moveTo(210, 190);
        Window outline = None;
        ASSERT_TRUE(pumpUntil([&] { return (outline = overlay()) != None && covered(outline, 160, 110); }));
        EXPECT_FALSE(covered(outline, 160, 150)) << "the outline is filled";
        EXPECT_EQ(covered(outline, 160, 111), c.pen > 1);
        EXPECT_FALSE(covered(outline, 160, 113));
        // Solid: black throughout; otherwise a black and white check along the line.
        const unsigned long black = BlackPixel(dpy_, DefaultScreen(dpy_));
        EXPECT_EQ(pixelAt(160, 110) == black && pixelAt(161, 110) == black, c.solid);
        // The pointer still reaches the window under the outline.
        Window r, child;
        int rx, ry, wx, wy;
        unsigned m;
        XQueryPointer(dpy_, DefaultRootWindow(dpy_), &r, &child, &rx, &ry, &wx, &wy, &m);
        EXPECT_EQ(child, window_);
        const int before = lurnomhk::hookProbe().gesturesEnded;
        buttons({1, 3}, false);
        ASSERT_TRUE(pumpUntil([&] { return lurnomhk::hookProbe().gesturesEnded > before; }));
        EXPECT_EQ(overlay(), Window(None)) << "outline left on screen";
        gesture({{120, 250}});  // restore for the next case
    }
}

TEST_F(HookTest, TargetDestroyedWhileTracing)
{
    // Placed well away from window_, so that the fixture's window is left whole for the last drag.
    Window doomed = createWindow(500, 500, 200, 200);
    moveTo(550, 550);
    buttons({1, 3}, true);
    ASSERT_TRUE(pumpUntil([] { return lurnomhk::hookProbe().tracing; }));
    XDestroyWindow(dpy_, doomed);
    XSync(dpy_, False);
    moveTo(600, 600);
    buttons({1, 3}, false);
    // The result is not checked: what counts is that no outline remains and that the hook can
    // still cut a hole in another window.
    pumpUntil([] { return !lurnomhk::hookProbe().tracing; });
    EXPECT_FALSE(overlayMapped());
    dragRect(150, 150, 250, 230);
    EXPECT_FALSE(covered(window_, 100, 90));
}

}
