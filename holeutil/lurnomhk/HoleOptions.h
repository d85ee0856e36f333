#pragma once

#include "holeutil/SharedInfo.h"

#include <QByteArray>

namespace lurnomhk {

// The block as one gesture uses it: read once when the gesture begins, every field limited to
// what the library can act on (the block is written by another program).
struct HoleOptions {
    int penWidth = 2;
    int maxHoles = 1;
    int shapeCode = lurno::ShapeRectangle;
    bool cutOut = true;
    bool solidLine = false;
    bool trapCursor = true;
    QByteArray soundFile;  // empty: no sound
};

HoleOptions readHoleOptions(const TSharedInfo& block);
// The block as it stands before lurno ever writes it.
TSharedInfo defaultSharedInfo();

}
