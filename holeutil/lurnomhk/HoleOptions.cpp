/*
 * Turns the raw settings block into limited values for a gesture and supplies the block's starting
 * contents.
 */
#include "holeutil/lurnomhk/HoleOptions.h"

#include <algorithm>
#include <cstring>

namespace lurnomhk {

HoleOptions readHoleOptions(const TSharedInfo& block)
{
    HoleOptions o;
    o.penWidth = std::clamp<int32_t>(block.PenWidth, 1, 3);
    o.maxHoles = std::clamp<int32_t>(block.MaxHoles, 1, 100);
    // A code past ShapeFreehand falls back to the rectangle instead of being clamped to freehand.
    o.shapeCode = block.ShapeCode <= lurno::ShapeFreehand ? int(block.ShapeCode) : int(lurno::ShapeRectangle);
    o.cutOut = block.CutOut != 0;
    o.solidLine = block.SolidLine != 0;
    o.trapCursor = block.TrapCursor != 0;
    // Element 0 holds the length and the text starts at 1; length 0 gives no sound.
    o.soundFile = QByteArray(reinterpret_cast<const char*>(block.SoundFile + 1), block.SoundFile[0]);
    return o;
}

TSharedInfo defaultSharedInfo()
{
    TSharedInfo b;
    std::memset(&b, 0, sizeof b);
    b.PenWidth = 2;
    b.MaxHoles = 1;
    b.ShapeCode = lurno::ShapeRectangle;
    b.CutOut = 1;
    b.TrapCursor = 1;
    return b;
}

}
