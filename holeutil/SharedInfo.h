#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// The settings block that lurno writes and the hook library reads. From byte 8 on its layout is
// the contract between the two and must never change; bytes 0..7 belong to the library.
struct TSharedInfo {
    uint8_t Reserved[8];
    int32_t PenWidth;        // 1..3
    int32_t MaxHoles;        // 1..100
    uint8_t ShapeCode;       // one of ShapeCode below
    uint8_t CutOut;          // 1: cut the section out, 0: keep only the section
    uint8_t SolidLine;       // 1: solid black outline while tracing
    uint8_t TrapCursor;      // 1: keep the cursor inside the window while tracing
    uint8_t SoundFile[256];  // length byte, then up to 255 bytes of the path (no terminator)
};

namespace lurno {
enum ShapeCode : uint8_t { ShapeRectangle = 0, ShapeRoundRectangle = 1, ShapeEllipse = 2, ShapeFreehand = 3 };
}

static_assert(std::endian::native == std::endian::little, "the block is little-endian");
static_assert(offsetof(TSharedInfo, PenWidth) == 8);
static_assert(offsetof(TSharedInfo, MaxHoles) == 12);
static_assert(offsetof(TSharedInfo, ShapeCode) == 16);
static_assert(offsetof(TSharedInfo, CutOut) == 17);
static_assert(offsetof(TSharedInfo, SolidLine) == 18);
static_assert(offsetof(TSharedInfo, TrapCursor) == 19);
static_assert(offsetof(TSharedInfo, SoundFile) == 20);
static_assert(sizeof(TSharedInfo) == 276);
