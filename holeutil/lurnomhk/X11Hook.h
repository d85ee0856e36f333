#pragma once

// Qt before Xlib: Xlib's macros (Bool, Status, None) break Qt headers that come after them.
#include <QObject>
#include <QTimer>

#include "holeutil/SharedInfo.h"
#include "holeutil/lurnomhk/ButtonChord.h"
#include "holeutil/lurnomhk/HoleOptions.h"
#include "holeutil/lurnomhk/HookProbe.h"
#include "holeutil/lurnomhk/TraceOverlay.h"
#include "holeutil/lurnomhk/TracedShape.h"
#include "holeutil/lurnomhk/WindowShaper.h"

#include <X11/Xlib.h>

#include <memory>
#include <optional>

class QSocketNotifier;

namespace lurnomhk {

// The hook on X11. It runs in lurno's own process, on its GUI thread: its own X connection is
// watched by a socket notifier, so everything it does interleaves with the program's writes
// to the settings block and needs no locking. Both buttons are seen through XInput2 raw
// events on the root window, which reach us whoever holds a grab.
class X11Hook : public QObject {
public:
    static X11Hook& instance();

    TSharedInfo* block() { return &block_; }
    void install(uint32_t wnd, int shape);
    void remove();
    HookProbe probe() const;

private:
    X11Hook() = default;
    bool connectOnce();
    void reportUnavailable(uint32_t wnd);
    void selectRawEvents(bool on);
    void pump();
    void handle(XEvent& event);
    void begin();
    void sample();
    void finish();
    // Cuts the trace from the target, or restores the target after a press that did not move;
    // true when a hole was cut.
    bool applyGesture(Window target, const TracedShape& trace);
    void cancelGesture();
    void redraw();
    static void connectionLost(Display* dpy, void* self);

    TSharedInfo block_ = defaultSharedInfo();
    Display* dpy_ = nullptr;
    bool connectTried_ = false;
    bool dead_ = false;
    bool reported_ = false;
    QString unavailableReason_;
    int xiOpcode_ = 0;
    Window root_ = None;
    std::unique_ptr<WindowShaper> shaper_;
    std::unique_ptr<TraceOverlay> overlay_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer redrawTimer_;

    bool installed_ = false;
    uint32_t programWindow_ = 0;
    int programShape_ = 0;
    ButtonChord chord_;
    int gesturesEnded_ = 0;

    // The gesture under way.
    Window target_ = None;
    XRectangle targetRect_{};
    HoleOptions options_;
    std::optional<TracedShape> trace_;
    bool motionPending_ = false;
};

}
