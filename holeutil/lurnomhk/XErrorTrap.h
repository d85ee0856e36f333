#pragma once

#include <X11/Xlib.h>

namespace lurnomhk {

// While one of these lives, X errors on the library's own connection are counted and dropped
// instead of reaching Xlib's default handler (which ends the process on a routine BadWindow
// when a target window goes away). Errors on any other connection go to whatever handler was
// installed before; so do I/O errors, which would otherwise end the program when the server
// goes. The library reads its connection only while a trap is up.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* dpy);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    static int errorCount();

private:
    static int handle(Display* dpy, XErrorEvent* event);
    static int handleIo(Display* dpy);
};

}
