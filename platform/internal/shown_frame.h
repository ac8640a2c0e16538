#pragma once
// What the presenting backends share: the scene's 16-bit pixels widened to
// 8-bit channels, and the frame shown last, so an unchanged frame (a menu)
// is not shown again.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

// Widens one channel to 8 bits, repeating its top bits in the low ones.
constexpr uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
constexpr uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }

// The 8-bit channels of an RGB565 pixel.
constexpr uint32_t Red565(uint32_t p) { return Widen5(p >> 11); }
constexpr uint32_t Green565(uint32_t p) { return Widen6((p >> 5) & 63); }
constexpr uint32_t Blue565(uint32_t p) { return Widen5(p & 31); }

class ShownFrame {
 public:
  // Remembers the frame's pixels; false when they equal those kept last.
  bool Keep(const SDL_Surface& frame) {
    const size_t bytes = size_t(frame.pitch) * size_t(frame.h);
    const auto* data = static_cast<const uint8_t*>(frame.pixels);
    const bool same =
        !forgotten_ && kept_.size() == bytes && std::memcmp(kept_.data(), data, bytes) == 0;
    if (same) return false;
    kept_.assign(data, data + bytes);
    forgotten_ = false;
    return true;
  }
  // The next frame counts as changed (the window lost what it showed).
  void Forget() { forgotten_ = true; }

 private:
  std::vector<uint8_t> kept_;
  bool forgotten_ = true;
};

}  // namespace platform
