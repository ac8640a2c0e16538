#pragma once
// A 16-bit surface whose pixel (x, y) holds 100 * y + x + 1, so every pixel
// differs from its neighbours and a misplaced copy shows.
#include <cstdint>

#include "platform/surface.h"

namespace testsupport {

inline platform::OwnedSurface Numbered(int32_t width, int32_t height) {
  platform::OwnedSurface surface =
      platform::Surface::Create(width, height, platform::PixelLayout::Rgb565);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) surface->SetPixel(x, y, uint16_t(100 * y + x + 1));
  }
  return surface;
}

}  // namespace testsupport
