#pragma once

#include "holeutil/lurnomhk/TracedShape.h"

#include <X11/Xlib.h>

namespace lurnomhk {

// The outline shown while tracing: a screen-sized override-redirect window shaped to the
// stroke. Its input region is empty, so the pointer always reaches the windows below, and it
// draws the same with or without a compositor.
class TraceOverlay {
public:
    explicit TraceOverlay(Display* dpy);
    ~TraceOverlay();
    TraceOverlay(const TraceOverlay&) = delete;
    TraceOverlay& operator=(const TraceOverlay&) = delete;

    Window window() const { return window_; }
    bool mapped() const { return mapped_; }
    // solid: black line; otherwise a fine black and white check that shows on any colour.
    void show(bool solid, int penWidth);
    void draw(const TracedShape& shape);
    void hide();

private:
    Display* dpy_;
    Window root_;
    Window window_;
    Pixmap checker_;
    Pixmap gcPixmap_;
    GC gc_;
    int penWidth_ = 1;
    bool mapped_ = false;
};

}
