/*
 * Passes events on to Qt inside a try block and prints what escapes from their handlers.
 */
#include "holeutil/LurnoApplication.h"

#include <cstdio>
#include <exception>

namespace lurno {

LurnoApplication::LurnoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool LurnoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lurno: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "lurno: unexpected error\n");
    }
    // An event whose handler threw counts as not handled.
    return false;
}

}
