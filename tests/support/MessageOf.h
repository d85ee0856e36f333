#pragma once

#include "engine/Exceptions.h"

#include <functional>
#include <string>

namespace testsupport {

// The message of the engine exception that f raises; "(nothing raised)" when it returns.
inline std::string messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EngineException& e) {
        return e.message().toStdString();
    }
    return "(nothing raised)";
}

}
