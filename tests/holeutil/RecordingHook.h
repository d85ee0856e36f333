#pragma once

#include "holeutil/lurnomhk/lurnomhk.h"

#include <QList>

namespace lurnotest {

// The calls the settings window made into the hook library, and the block it wrote.
struct HookCall {
    enum Kind { Set, Remove, GetData } kind;
    uint32_t wnd = 0;
    int32_t shape = 0;
};

struct RecordedHook {
    QList<HookCall> calls;
    TSharedInfo block{};
    bool installed = false;
    bool failGetSharedData = false;  // leaves the pointer null, as a broken library would

    int count(HookCall::Kind kind) const;
    void clear();
};

LURNOMHK_API RecordedHook& recordedHook();

}
