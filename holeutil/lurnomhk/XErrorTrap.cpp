#include "holeutil/lurnomhk/XErrorTrap.h"

namespace lurnomhk {
namespace {
Display* trapped = nullptr;
XErrorHandler previous = nullptr;
XIOErrorHandler previousIo = nullptr;
int depth = 0;
int errors = 0;
}

XErrorTrap::XErrorTrap(Display* dpy)
{
    if (depth++ == 0) {
        trapped = dpy;
        previous = XSetErrorHandler(&XErrorTrap::handle);
        previousIo = XSetIOErrorHandler(&XErrorTrap::handleIo);
    }
}

XErrorTrap::~XErrorTrap()
{
    if (--depth == 0) {
        XSetErrorHandler(previous);
        XSetIOErrorHandler(previousIo);
        trapped = nullptr;
    }
}

int XErrorTrap::errorCount()
{
    return errors;
}

int XErrorTrap::handleIo(Display* dpy)
{
    // Returning hands the lost connection to its exit handler, which stops the hook; the
    // default would end the whole program.
    if (dpy == trapped)
        return 0;
    return previousIo ? previousIo(dpy) : 0;
}

int XErrorTrap::handle(Display* dpy, XErrorEvent* event)
{
    if (dpy == trapped) {
        ++errors;
        return 0;
    }
    return previous ? previous(dpy, event) : 0;
}

}
