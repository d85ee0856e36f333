#include "holeutil/lurnomhk/WindowShaper.h"

#include <X11/extensions/shape.h>

namespace lurnomhk {

WindowShaper::WindowShaper(Display* dpy)
    : dpy_(dpy), root_(DefaultRootWindow(dpy)), gcPixmap_(XCreatePixmap(dpy, root_, 1, 1, 1)),
      gc_(XCreateGC(dpy, gcPixmap_, 0, nullptr))
{}

WindowShaper::~WindowShaper()
{
    XFreeGC(dpy_, gc_);
    XFreePixmap(dpy_, gcPixmap_);
}

int WindowShaper::holes(Window target) const
{
    auto it = records_.find(target);
    return it == records_.end() ? 0 : it->second.holes;
}

WindowShaper::Original WindowShaper::recordOriginal(Window target) const
{
    Original o;
    Bool boundingShaped = False, clipShaped = False;
    int bx, by, cx, cy;
    unsigned bw, bh, cw, ch;
    // The clip shape is queried because the call demands it; it is neither kept nor changed.
    if (XShapeQueryExtents(dpy_, target, &boundingShaped, &bx, &by, &bw, &bh, &clipShaped, &cx, &cy, &cw, &ch)
        && boundingShaped) {
        int count = 0;
        XRectangle* rects = XShapeGetRectangles(dpy_, target, ShapeBounding, &count, &o.ordering);
        if (rects) {
            o.shaped = true;
            o.rectangles.assign(rects, rects + count);
            XFree(rects);
        }
    }
    return o;
}

bool WindowShaper::cut(Window target, const TracedShape& shape, bool cutOut)
{
    int targetX = 0, targetY = 0;
    Window child;
    if (!XTranslateCoordinates(dpy_, target, root_, 0, 0, &targetX, &targetY, &child))
        return false;
    auto it = records_.find(target);
    if (it == records_.end()) {
        it = records_.emplace(target, recordOriginal(target)).first;
        // Tells us when the window goes, so its record does not outlive it.
        XWindowAttributes attrs;
        // XSelectInput replaces this client's whole mask for the window, so the events already
        // selected are added back.
        if (XGetWindowAttributes(dpy_, target, &attrs))
            XSelectInput(dpy_, target, attrs.your_event_mask | StructureNotifyMask);
    }

    // The mask covers just this box; with box.x 150 and the window at 100, it lands at 50 in the
    // window.
    const TracedShape::Box box = shape.bounds();
    Pixmap mask = XCreatePixmap(dpy_, root_, unsigned(box.width), unsigned(box.height), 1);
    XSetForeground(dpy_, gc_, 0);
    XFillRectangle(dpy_, mask, gc_, 0, 0, unsigned(box.width), unsigned(box.height));
    XSetForeground(dpy_, gc_, 1);
    // Where a freehand path crosses itself, an area enclosed twice is left out of the section.
    XSetFillRule(dpy_, gc_, EvenOddRule);
    shape.paint(dpy_, mask, gc_, box.x, box.y, true);
    // Outside the mask counts as outside, so intersecting keeps only the section.
    XShapeCombineMask(dpy_, target, ShapeBounding, box.x - targetX, box.y - targetY, mask,
                      cutOut ? ShapeSubtract : ShapeIntersect);
    XFreePixmap(dpy_, mask);
    ++it->second.holes;
    return true;
}

bool WindowShaper::restore(Window target)
{
    auto it = records_.find(target);
    if (it == records_.end())
        return false;
    Original& o = it->second;
    // For a window that had no shape, a None mask brings back its default rectangle.
    if (o.shaped)
        XShapeCombineRectangles(dpy_, target, ShapeBounding, 0, 0, o.rectangles.data(), int(o.rectangles.size()),
                                ShapeSet, o.ordering);
    else
        XShapeCombineMask(dpy_, target, ShapeBounding, 0, 0, None, ShapeSet);
    records_.erase(it);
    return true;
}

}
