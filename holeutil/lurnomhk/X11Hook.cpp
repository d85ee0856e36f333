// Qt before Xlib: Xlib's macros (Bool, Status, None) break Qt headers that come after them.
#include <QFile>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QWidget>

#include "holeutil/lurnomhk/X11Hook.h"

#include "holeutil/lurnomhk/HoleSound.h"
#include "holeutil/lurnomhk/XErrorTrap.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lurnomhk {

namespace {
// A press and release that moved less than this in both axes asks for the holes to go.
constexpr int RemovalSlop = 3;
// Outline updates at most this often; the trace itself is sampled on every motion batch.
constexpr int RedrawIntervalMs = 16;
}

X11Hook& X11Hook::instance()
{
    // Never destroyed: the holes and the connection stay valid until the process ends.
    static X11Hook* hook = new X11Hook;
    return *hook;
}

HookProbe X11Hook::probe() const
{
    HookProbe p;
    p.installed = installed_;
    p.tracing = trace_.has_value();
    p.gesturesEnded = gesturesEnded_;
    if (trace_) {
        p.lastX = trace_->latest().x;
        p.lastY = trace_->latest().y;
    }
    return p;
}

bool X11Hook::connectOnce()
{
    if (connectTried_)
        return dpy_ != nullptr && !dead_;
    connectTried_ = true;

    const QByteArray display = qgetenv("DISPLAY");
    Display* dpy = display.isEmpty() ? nullptr : XOpenDisplay(display.constData());
    if (!dpy) {
        unavailableReason_ = QStringLiteral("no X11 display is available");
        return false;
    }
    int event = 0, error = 0, major = 2, minor = 2;
    if (!XQueryExtension(dpy, "XInputExtension", &xiOpcode_, &event, &error)
        || XIQueryVersion(dpy, &major, &minor) != Success || major * 100 + minor < 202) {
        unavailableReason_ = QStringLiteral("the X server lacks XInput 2.2");
    } else if (!XShapeQueryExtension(dpy, &event, &error)) {
        unavailableReason_ = QStringLiteral("the X server lacks the Shape extension");
    }
    if (!unavailableReason_.isEmpty()) {
        XCloseDisplay(dpy);
        return false;
    }

    dpy_ = dpy;
    XSetIOErrorExitHandler(dpy_, &X11Hook::connectionLost, this);
    XErrorTrap trap(dpy_);
    root_ = DefaultRootWindow(dpy_);
    shaper_ = std::make_unique<WindowShaper>(dpy_);
    overlay_ = std::make_unique<TraceOverlay>(dpy_);
    notifier_ = new QSocketNotifier(ConnectionNumber(dpy_), QSocketNotifier::Read, this);
    notifier_->setEnabled(false);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { pump(); });
    redrawTimer_.setSingleShot(true);
    redrawTimer_.setInterval(RedrawIntervalMs);
    connect(&redrawTimer_, &QTimer::timeout, this, [this] {
        if (dead_)
            return;
        XErrorTrap trap(dpy_);
        redraw();
        pump();
    });
    XSync(dpy_, False);
    return true;
}

void X11Hook::connectionLost(Display*, void* self)
{
    // The server is gone: stop listening, or the dead socket would wake us forever.
    auto* hook = static_cast<X11Hook*>(self);
    hook->dead_ = true;
    hook->unavailableReason_ = QStringLiteral("the connection to the X server was lost");
    hook->installed_ = false;
    if (hook->notifier_)
        hook->notifier_->setEnabled(false);
    hook->redrawTimer_.stop();
}

void X11Hook::reportUnavailable(uint32_t wnd)
{
    if (reported_)
        return;
    reported_ = true;
    const QString text = QStringLiteral("Holes cannot be cut on this desktop: %1. Lurno works with X11 sessions only.")
                             .arg(unavailableReason_);
    std::fprintf(stderr, "lurnomhk: %s\n", qPrintable(text));
    // Shown beside the program's window, without waiting: this runs inside a minimise.
    if (QWidget* owner = wnd ? QWidget::find(WId(wnd)) : nullptr) {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Lurno"), text, QMessageBox::Ok, owner);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}

void X11Hook::install(uint32_t wnd, int shape)
{
    programWindow_ = wnd;
    programShape_ = shape;
    if (!connectOnce()) {
        reportUnavailable(wnd);
        return;
    }
    if (installed_)
        return;
    XErrorTrap trap(dpy_);
    chord_.reset();
    selectRawEvents(true);
    XSync(dpy_, False);
    notifier_->setEnabled(true);
    installed_ = true;
    pump();
}

void X11Hook::remove()
{
    if (!installed_ || dead_)
        return;
    XErrorTrap trap(dpy_);
    cancelGesture();
    selectRawEvents(false);
    XSync(dpy_, False);
    notifier_->setEnabled(false);
    installed_ = false;
    // Whatever the server sent before it saw the deselection is of no interest now.
    while (!dead_ && XPending(dpy_)) {
        XEvent event;
        XNextEvent(dpy_, &event);
        if (event.type == DestroyNotify)
            shaper_->forget(event.xdestroywindow.window);
    }
}

void X11Hook::selectRawEvents(bool on)
{
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) {
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
        XISetMask(bits, XI_RawMotion);
    }
    XIEventMask mask;
    // Master devices only: every slave event would otherwise arrive twice.
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(dpy_, root_, &mask, 1);
}

void X11Hook::pump()
{
    if (dead_)
        return;
    XErrorTrap trap(dpy_);
    // Round trips move events into Xlib's queue without making the socket readable again,
    // so keep going until both are empty.
    while (!dead_) {
        while (!dead_ && XPending(dpy_)) {
            XEvent event;
            XNextEvent(dpy_, &event);
            handle(event);
        }
        if (dead_ || !motionPending_)
            break;
        motionPending_ = false;
        sample();  // one pointer query per batch of motion
    }
}

void X11Hook::handle(XEvent& event)
{
    if (event.type == DestroyNotify) {
        const Window gone = event.xdestroywindow.window;
        shaper_->forget(gone);
        if (gone == target_)
            cancelGesture();
        return;
    }
    if (event.type != GenericEvent || event.xcookie.extension != xiOpcode_ || !installed_)
        return;
    if (!XGetEventData(dpy_, &event.xcookie))
        return;
    const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
    switch (event.xcookie.evtype) {
    case XI_RawButtonPress:
        if (chord_.press(raw->detail) == ButtonChord::Action::Begin)
            begin();
        break;
    case XI_RawButtonRelease:
        if (chord_.release(raw->detail) == ButtonChord::Action::End && trace_)
            finish();
        break;
    case XI_RawMotion:
        if (trace_)
            motionPending_ = true;
        break;
    }
    XFreeEventData(dpy_, &event.xcookie);
}

void X11Hook::begin()
{
    Window rootReturn, child = None;
    int rootX, rootY, winX, winY;
    unsigned mask;
    XWindowAttributes attrs;
    if (!XQueryPointer(dpy_, root_, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask) || child == None
        || child == overlay_->window() || !XGetWindowAttributes(dpy_, child, &attrs) || attrs.override_redirect) {
        chord_.abandon();  // the desktop, a menu or our own outline: nothing to cut
        return;
    }
    target_ = child;
    targetRect_ = {short(attrs.x), short(attrs.y), (unsigned short)(attrs.width + 2 * attrs.border_width),
                   (unsigned short)(attrs.height + 2 * attrs.border_width)};
    // The block as it is now decides this whole gesture; changes apply from the next one.
    options_ = readHoleOptions(block_);
    trace_.emplace(options_.shapeCode, XPoint{short(rootX), short(rootY)});
    overlay_->show(options_.solidLine, options_.penWidth);
}

void X11Hook::sample()
{
    if (!trace_)
        return;
    Window rootReturn, child;
    int x, y, winX, winY;
    unsigned mask;
    if (!XQueryPointer(dpy_, root_, &rootReturn, &child, &x, &y, &winX, &winY, &mask))
        return;
    if (options_.trapCursor && targetRect_.width > 0 && targetRect_.height > 0) {
        const int cx = std::clamp(x, int(targetRect_.x), targetRect_.x + targetRect_.width - 1);
        const int cy = std::clamp(y, int(targetRect_.y), targetRect_.y + targetRect_.height - 1);
        if (cx != x || cy != y) {
            // A pointer grab cannot confine it: the window's owner holds the press's grab.
            XWarpPointer(dpy_, None, root_, 0, 0, 0, 0, cx, cy);
            x = cx;
            y = cy;
        }
    }
    trace_->add(XPoint{short(x), short(y)});
    if (!redrawTimer_.isActive())
        redrawTimer_.start();
}

void X11Hook::redraw()
{
    if (trace_)
        overlay_->draw(*trace_);
}

void X11Hook::finish()
{
    sample();
    const TracedShape trace = *trace_;
    const Window target = target_;
    cancelGesture();
    const bool cut = applyGesture(target, trace);
    // The gesture has ended only once the server has applied it. A flush would not do: the
    // server may still serve another client first, which would then find the window (and the
    // outline) as they were before the release.
    XSync(dpy_, False);
    ++gesturesEnded_;
    if (cut && !options_.soundFile.isEmpty())
        holeSoundPlayer().play(QFile::decodeName(options_.soundFile));
}

bool X11Hook::applyGesture(Window target, const TracedShape& trace)
{
    const XPoint a = trace.start();
    const bool removal = std::all_of(trace.points().begin(), trace.points().end(), [a](XPoint p) {
        return std::abs(p.x - a.x) < RemovalSlop && std::abs(p.y - a.y) < RemovalSlop;
    });
    if (removal) {
        shaper_->restore(target);
        return false;
    }
    if (shaper_->holes(target) >= options_.maxHoles)
        return false;
    return shaper_->cut(target, trace, options_.cutOut);
}

void X11Hook::cancelGesture()
{
    redrawTimer_.stop();
    if (overlay_)
        overlay_->hide();
    trace_.reset();
    target_ = None;
    motionPending_ = false;
    if (chord_.tracing())
        chord_.abandon();
}

}
