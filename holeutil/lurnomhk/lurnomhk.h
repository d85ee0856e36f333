#pragma once

#include "holeutil/SharedInfo.h"

#include <cstdint>

#define LURNOMHK_API __attribute__((visibility("default")))

// The hook library's interface as lurno binds it. Results are informational only.
extern "C" {
// Installs the hook; wnd is the settings window (its window id), shape its shape index at the
// time. The block's ShapeCode decides the shape of every gesture; shape is only kept. Calling
// it again while installed changes nothing else. Without an X11 display it says so once, on
// wnd's window, and does nothing.
LURNOMHK_API int SetHook(uint32_t wnd, int32_t shape);
// Removes the hook; harmless when none is installed. Holes already cut stay.
LURNOMHK_API int RemoveHook(void);
// Sets *data to the library's settings block.
LURNOMHK_API int GetSharedData(TSharedInfo** data);
}
