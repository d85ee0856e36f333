#pragma once

#include "holeutil/LurnoSettings.h"
#include "holeutil/SharedInfo.h"

namespace lurno {

// The block's shape code for a shape index of the settings window; -1 when there is none.
int shapeCodeForIndex(int shapeIndex);
// Fills the block from the window's values. Bytes 0..7 are never touched, nor the shape code
// when no shape is chosen, nor the sound bytes past the new length.
void writeSharedInfo(TSharedInfo& block, const LurnoSettings& settings);

}
