#pragma once

#include "platform/Wait.h"

#include <QDeadlineTimer>
#include <functional>

namespace testsupport {

// Runs the event loop until done() holds; false when it still does not after timeoutMs.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        platform::pumpWait(10);
    }
    return true;
}

}
