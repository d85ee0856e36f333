#pragma once

#include "holeutil/lurnomhk/lurnomhk.h"

#include <QString>

namespace lurnomhk {

// Plays the wave file when a hole is made. The library's own player is silent when there is
// no sound device or the file cannot be played; tests put a recorder in its place.
class HoleSoundPlayer {
public:
    virtual ~HoleSoundPlayer() = default;
    virtual void play(const QString& path) = 0;
};

// nullptr puts the library's own player back.
LURNOMHK_API void setHoleSoundPlayer(HoleSoundPlayer* player);
HoleSoundPlayer& holeSoundPlayer();

}
