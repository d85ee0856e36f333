/*
 * Wraps event delivery in a catch-all, since Qt does not support exceptions passing through its
 * event loop.
 */
#include "platform/gui/Application.h"

namespace platform {

TarnwickApplication::TarnwickApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TarnwickApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException(receiver);
        return false;
    }
}

}
