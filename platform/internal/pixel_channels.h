#pragma once
// What the presenting backends share: the scene's 16-bit pixels widened to
// 8-bit channels.
#include <cstdint>

namespace platform {

// Widens one channel to 8 bits, repeating its top bits in the low ones.
constexpr uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
constexpr uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }

// The 8-bit channels of an RGB565 pixel.
constexpr uint32_t Red565(uint32_t p) { return Widen5(p >> 11); }
constexpr uint32_t Green565(uint32_t p) { return Widen6((p >> 5) & 63); }
constexpr uint32_t Blue565(uint32_t p) { return Widen5(p & 31); }

}  // namespace platform
