#pragma once

#include "holeutil/lurnomhk/lurnomhk.h"

namespace lurnomhk {

// What the hook has seen, for tests that drive it with synthetic input and must know when it
// has caught up.
struct HookProbe {
    bool installed = false;
    bool tracing = false;
    int gesturesEnded = 0;       // gestures that reached their release (cut, removal or refused)
    int lastX = -1, lastY = -1;  // last pointer sample of the current or last gesture, root coordinates
};

LURNOMHK_API HookProbe hookProbe();

}
