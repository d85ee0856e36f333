#pragma once

namespace platform {
// The product's version text as the program shows it and compares it.
inline constexpr const char* kProductName = "Tarnwick";
inline constexpr const char* kVersionText = "1.0.57 SR1";
}
