/*
 * Thin C entry points that forward to the one X11Hook instance, so a caller needs no C++ types
 * from the hook.
 */
#include "holeutil/lurnomhk/lurnomhk.h"

#include "holeutil/lurnomhk/HookProbe.h"
#include "holeutil/lurnomhk/X11Hook.h"

using lurnomhk::X11Hook;

extern "C" int SetHook(uint32_t wnd, int32_t shape)
{
    X11Hook::instance().install(wnd, shape);
    // install() returns nothing, so success is read back from the probe.
    return X11Hook::instance().probe().installed ? 1 : 0;
}

extern "C" int RemoveHook(void)
{
    X11Hook::instance().remove();
    return 1;
}

extern "C" int GetSharedData(TSharedInfo** data)
{
    if (!data)
        return 0;
    *data = X11Hook::instance().block();
    return 1;
}

namespace lurnomhk {
HookProbe hookProbe()
{
    return X11Hook::instance().probe();
}
}
