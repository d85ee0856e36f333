#pragma once

#include "core/Side.h"
#include "platform/Color.h"

// The colours of console lines, by what the line says.
namespace StatusColor {
inline constexpr TColor Left = clBlue;           // the left connection; program notices
inline constexpr TColor Right = clGreen;         // the right connection
inline constexpr TColor Error = clRed;           // errors (and every line starting "4" or "5")
inline constexpr TColor Result = clMaroon;       // transfer results, stop and skip messages
inline constexpr TColor ErrorWindow = clPurple;  // notices that also go to the error-only window
inline constexpr TColor Notice = clFuchsia;      // ident requests, duplicate filter, logging off
inline constexpr TColor Plain = clBlack;         // general notices
}  // namespace StatusColor

inline constexpr TColor sideColor(Side s)
{
    return s == Side::Left ? StatusColor::Left : StatusColor::Right;
}
