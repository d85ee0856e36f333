#include "holeutil/lurnomhk/TracedShape.h"

#include "holeutil/SharedInfo.h"

#include <algorithm>

namespace lurnomhk {

TracedShape::TracedShape(int shapeCode, XPoint start) : shapeCode_(shapeCode), points_{start} {}

void TracedShape::add(XPoint p)
{
    if (shapeCode_ == lurno::ShapeFreehand) {
        if (p.x != points_.back().x || p.y != points_.back().y)
            points_.push_back(p);
    } else if (points_.size() < 2) {
        points_.push_back(p);
    } else {
        points_.back() = p;  // only the two corners matter
    }
}

TracedShape::Box TracedShape::bounds() const
{
    short minX = points_.front().x, maxX = minX, minY = points_.front().y, maxY = minY;
    for (const XPoint& p : points_) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Both ends count: x from 10 to 14 gives width 5, and a single point gives 1 x 1.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void TracedShape::paint(Display* dpy, Drawable d, GC gc, int originX, int originY, bool filled) const
{
    Box b = bounds();
    b.x -= originX;
    b.y -= originY;
    // A stroke is drawn on the pixel grid from corner to corner; a fill covers width x height.
    const unsigned strokeW = unsigned(b.width - 1), strokeH = unsigned(b.height - 1);
    switch (shapeCode_) {
    case lurno::ShapeEllipse:
        if (filled)
            XFillArc(dpy, d, gc, b.x, b.y, unsigned(b.width), unsigned(b.height), 0, 360 * 64);
        else
            XDrawArc(dpy, d, gc, b.x, b.y, strokeW, strokeH, 0, 360 * 64);
        break;
    case lurno::ShapeRoundRectangle: paintRoundRectangle(dpy, d, gc, b, filled); break;
    case lurno::ShapeFreehand: {
        std::vector<XPoint> moved(points_);
        for (XPoint& p : moved) {
            p.x = short(p.x - originX);
            p.y = short(p.y - originY);
        }
        if (filled && moved.size() >= 3)
            XFillPolygon(dpy, d, gc, moved.data(), int(moved.size()), Complex, CoordModeOrigin);
        else if (!filled && moved.size() >= 2)
            XDrawLines(dpy, d, gc, moved.data(), int(moved.size()), CoordModeOrigin);
        break;
    }
    default:
        if (filled)
            XFillRectangle(dpy, d, gc, b.x, b.y, unsigned(b.width), unsigned(b.height));
        else
            XDrawRectangle(dpy, d, gc, b.x, b.y, strokeW, strokeH);
        break;
    }
}

void TracedShape::paintRoundRectangle(Display* dpy, Drawable d, GC gc, const Box& b, bool filled) const
{
    // A quarter of the shorter side: 40 x 20 gives r = 5 and dia = 10, while a side under 4 gives
    // r = 0 and square corners.
    const int r = std::min(b.width, b.height) / 4;
    const unsigned dia = unsigned(2 * r);
    if (filled) {
        // The two rectangles overlap in a cross and leave the four r x r corners to the arcs.
        XFillRectangle(dpy, d, gc, b.x + r, b.y, unsigned(b.width - 2 * r), unsigned(b.height));
        XFillRectangle(dpy, d, gc, b.x, b.y + r, unsigned(b.width), unsigned(b.height - 2 * r));
        if (r == 0)
            return;
        // X measures angles in 1/64 degree, counterclockwise from three o'clock, so this is the
        // top left quarter.
        XFillArc(dpy, d, gc, b.x, b.y, dia, dia, 90 * 64, 90 * 64);
        XFillArc(dpy, d, gc, b.x + b.width - int(dia), b.y, dia, dia, 0, 90 * 64);
        XFillArc(dpy, d, gc, b.x, b.y + b.height - int(dia), dia, dia, 180 * 64, 90 * 64);
        XFillArc(dpy, d, gc, b.x + b.width - int(dia), b.y + b.height - int(dia), dia, dia, 270 * 64, 90 * 64);
        return;
    }
    // Last pixels, not one past: a box 40 wide at 0 has right = 39, and with r = 5 its top edge
    // runs from 5 to 34.
    const int right = b.x + b.width - 1, bottom = b.y + b.height - 1;
    XDrawLine(dpy, d, gc, b.x + r, b.y, right - r, b.y);
    XDrawLine(dpy, d, gc, b.x + r, bottom, right - r, bottom);
    XDrawLine(dpy, d, gc, b.x, b.y + r, b.x, bottom - r);
    XDrawLine(dpy, d, gc, right, b.y + r, right, bottom - r);
    if (r == 0)
        return;
    XDrawArc(dpy, d, gc, b.x, b.y, dia, dia, 90 * 64, 90 * 64);
    XDrawArc(dpy, d, gc, right - int(dia), b.y, dia, dia, 0, 90 * 64);
    XDrawArc(dpy, d, gc, b.x, bottom - int(dia), dia, dia, 180 * 64, 90 * 64);
    XDrawArc(dpy, d, gc, right - int(dia), bottom - int(dia), dia, dia, 270 * 64, 90 * 64);
}

}
