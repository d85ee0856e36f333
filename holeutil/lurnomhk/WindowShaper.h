#pragma once

#include "holeutil/lurnomhk/TracedShape.h"

#include <X11/Xlib.h>

#include <map>
#include <vector>

namespace lurnomhk {

// Cuts traced shapes out of top-level windows with the Shape extension and puts every window
// back exactly as it was before its first hole.
class WindowShaper {
public:
    explicit WindowShaper(Display* dpy);
    ~WindowShaper();
    WindowShaper(const WindowShaper&) = delete;
    WindowShaper& operator=(const WindowShaper&) = delete;

    int holes(Window target) const;
    bool hasHoles(Window target) const { return records_.count(target) != 0; }
    // shape is in root coordinates; the target's position is looked up now.
    bool cut(Window target, const TracedShape& shape, bool cutOut);
    // false when the window has no holes of ours.
    bool restore(Window target);
    void forget(Window target) { records_.erase(target); }

private:
    struct Original {
        bool shaped = false;
        std::vector<XRectangle> rectangles;
        int ordering = Unsorted;
        int holes = 0;
    };
    Original recordOriginal(Window target) const;

    Display* dpy_;
    Window root_;
    Pixmap gcPixmap_;
    GC gc_;
    std::map<Window, Original> records_;
};

}
