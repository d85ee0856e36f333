/*
 * Shows the trace by reshaping one window rather than by painting lines: the window's background
 * is the ink, and its bounding shape decides which pixels of it are seen. show() picks the
 * background and maps the window with an empty shape, draw() replaces that shape with a mask of
 * the stroke, and hide() unmaps it. A draw() while the window is hidden is ignored, and the pen
 * width given to show() holds for the draws that follow.
 */
#include "holeutil/lurnomhk/TraceOverlay.h"

#include <X11/extensions/shape.h>

namespace lurnomhk {

TraceOverlay::TraceOverlay(Display* dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy))
{
    const int screen = DefaultScreen(dpy);
    XSetWindowAttributes attrs{};
    attrs.override_redirect = True;
    attrs.background_pixel = BlackPixel(dpy, screen);
    window_ = XCreateWindow(dpy, root_, 0, 0, unsigned(DisplayWidth(dpy, screen)), unsigned(DisplayHeight(dpy, screen)),
                            0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
    XStoreName(dpy, window_, "lurno outline");
    XShapeCombineRectangles(dpy, window_, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);

    // A 2 x 2 tile, white with (0,0) and (1,1) black, which the server repeats over the window.
    checker_ = XCreatePixmap(dpy, root_, 2, 2, unsigned(DefaultDepth(dpy, screen)));
    GC tileGc = XCreateGC(dpy, checker_, 0, nullptr);
    XSetForeground(dpy, tileGc, WhitePixel(dpy, screen));
    XFillRectangle(dpy, checker_, tileGc, 0, 0, 2, 2);
    XSetForeground(dpy, tileGc, BlackPixel(dpy, screen));
    XDrawPoint(dpy, checker_, tileGc, 0, 0);
    XDrawPoint(dpy, checker_, tileGc, 1, 1);
    XFreeGC(dpy, tileGc);

    // A GC works only on drawables of its own depth, so a 1-bit pixmap is needed to create one for
    // the masks.
    gcPixmap_ = XCreatePixmap(dpy, root_, 1, 1, 1);
    gc_ = XCreateGC(dpy, gcPixmap_, 0, nullptr);
}

TraceOverlay::~TraceOverlay()
{
    XFreeGC(dpy_, gc_);
    XFreePixmap(dpy_, gcPixmap_);
    XFreePixmap(dpy_, checker_);
    XDestroyWindow(dpy_, window_);
}

void TraceOverlay::show(bool solid, int penWidth)
{
    penWidth_ = penWidth;
    if (solid)
        XSetWindowBackground(dpy_, window_, BlackPixel(dpy_, DefaultScreen(dpy_)));
    else
        XSetWindowBackgroundPixmap(dpy_, window_, checker_);
    // Nothing is visible until the first stroke is drawn.
    XShapeCombineRectangles(dpy_, window_, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    XMapRaised(dpy_, window_);
    XClearWindow(dpy_, window_);
    mapped_ = true;
}

void TraceOverlay::draw(const TracedShape& shape)
{
    if (!mapped_)
        return;
    TracedShape::Box box = shape.bounds();
    // Strokes spread beyond the path by about half the pen; with pen 3, a box 10 wide becomes 16.
    const int margin = penWidth_;
    box.x -= margin;
    box.y -= margin;
    box.width += 2 * margin;
    box.height += 2 * margin;
    Pixmap mask = XCreatePixmap(dpy_, root_, unsigned(box.width), unsigned(box.height), 1);
    XSetForeground(dpy_, gc_, 0);
    XFillRectangle(dpy_, mask, gc_, 0, 0, unsigned(box.width), unsigned(box.height));
    XSetForeground(dpy_, gc_, 1);
    XSetLineAttributes(dpy_, gc_, unsigned(penWidth_ > 1 ? penWidth_ : 0), LineSolid, CapRound, JoinRound);
    shape.paint(dpy_, mask, gc_, box.x, box.y, false);
    XShapeCombineMask(dpy_, window_, ShapeBounding, box.x, box.y, mask, ShapeSet);
    XFreePixmap(dpy_, mask);
    XRaiseWindow(dpy_, window_);
}

void TraceOverlay::hide()
{
    if (!mapped_)
        return;
    XUnmapWindow(dpy_, window_);
    mapped_ = false;
}

}
