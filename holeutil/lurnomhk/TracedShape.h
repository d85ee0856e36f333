#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace lurnomhk {

// The shape the user traces: a rectangle, round rectangle or ellipse spanned by the first and
// the latest point, or the freehand path of every point.
class TracedShape {
public:
    struct Box {
        int x = 0, y = 0, width = 1, height = 1;
    };

    TracedShape(int shapeCode, XPoint start);

    void add(XPoint p);
    XPoint start() const { return points_.front(); }
    XPoint latest() const { return points_.back(); }
    const std::vector<XPoint>& points() const { return points_; }

    // Pixels the shape covers, inclusive of both corner points.
    Box bounds() const;
    // Fills (the cut) or strokes with penWidth (the outline) onto a 1-bit drawable whose origin
    // lies at (originX, originY) in the shape's coordinates.
    void paint(Display* dpy, Drawable d, GC gc, int originX, int originY, bool filled) const;

private:
    void paintRoundRectangle(Display* dpy, Drawable d, GC gc, const Box& b, bool filled) const;

    int shapeCode_;
    std::vector<XPoint> points_;
};

}
