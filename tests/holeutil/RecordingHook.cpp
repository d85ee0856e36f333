/*
 * Stands in for the hook library's three C entry points: each call is appended, in order, to one
 * process-wide record, which tests then inspect, count by kind or clear.
 */
#include "tests/holeutil/RecordingHook.h"

namespace lurnotest {

int RecordedHook::count(HookCall::Kind kind) const
{
    int n = 0;
    for (const HookCall& c : calls)
        n += c.kind == kind;
    return n;
}

// Empties only the call list. block, installed and failGetSharedData keep their values, so a test
// that needs them fresh resets them itself.
void RecordedHook::clear()
{
    calls.clear();
}

RecordedHook& recordedHook()
{
    static RecordedHook hook;
    return hook;
}

}

using lurnotest::HookCall;
using lurnotest::recordedHook;

extern "C" int SetHook(uint32_t wnd, int32_t shape)
{
    recordedHook().calls.append(HookCall{HookCall::Set, wnd, shape});
    recordedHook().installed = true;
    return 1;
}

extern "C" int RemoveHook(void)
{
    recordedHook().calls.append(HookCall{HookCall::Remove});
    recordedHook().installed = false;
    return 1;
}

extern "C" int GetSharedData(TSharedInfo** data)
{
    recordedHook().calls.append(HookCall{HookCall::GetData});
    *data = recordedHook().failGetSharedData ? nullptr : &recordedHook().block;
    return 1;
}
