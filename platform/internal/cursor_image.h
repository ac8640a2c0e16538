#pragma once
// The picture of a cursor as read from a .cur file, shared by every backend.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/window.h"

namespace platform {

// Rows top to bottom, 0xAARRGGBB pixels; alpha 0 is transparent. The hot
// spot lies on the picture.
struct CursorObject {
  int32_t width = 0;
  int32_t height = 0;
  int32_t hotSpotX = 0;
  int32_t hotSpotY = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int32_t x, int32_t y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// The largest side a cursor picture may have.
constexpr int32_t kMaxCursorSide = 256;

// The first picture of a .cur file held in `bytes`: a bitmap of 1, 4, 8 or 24
// bits with its AND mask, or 32 bits with alpha. Nothing for anything else
// (a PNG picture included), or for a file that is cut short or claims more
// than it holds.
std::optional<CursorObject> ParseCursorFile(const std::vector<uint8_t>& bytes);

}  // namespace platform
