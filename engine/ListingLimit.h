#pragma once

#include <QtGlobal>

// Bytes one folder listing may bring, over the engine's LIST as over the window's own passive
// listing: a server that never stops sending cannot fill the memory.
inline constexpr qint64 kMaxListingBytes = qint64(256) << 20;
