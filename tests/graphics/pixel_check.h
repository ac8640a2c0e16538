#pragma once
// Pictures with a distinct value at every position, and a whole-surface
// comparison of what was drawn with what should be there.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "graphics/display_device.h"

namespace pixel_check {

// Never 0 (the cleared back buffer) nor magenta in either 16-bit layout; a
// picture shifted by any amount below 30000 pixels shows different values.
inline uint16_t Pattern(int32_t x, int32_t y) {
  return static_cast<uint16_t>(1 + (x * 251 + y * 241) % 30000);
}

inline constexpr uint16_t kBackground = 0;

// A surface of the display's layout showing Pattern everywhere.
inline OwnedSurface PatternSurface(DisplayDevice& display, int32_t width, int32_t height) {
  OwnedSurface surface = display.CreateBlankSurface(width, height);
  if (!surface) return surface;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) surface->SetPixel(x, y, Pattern(x, y));
  }
  return surface;
}

using Expected = std::function<uint16_t(int32_t x, int32_t y)>;

// Compares every pixel; names the first that differs and how many do.
inline ::testing::AssertionResult Shows(Surface& surface, const Expected& expected) {
  int32_t wrong = 0;
  int32_t firstX = 0, firstY = 0;
  uint16_t firstSeen = 0, firstWanted = 0;
  for (int32_t y = 0; y < surface.Height(); ++y) {
    for (int32_t x = 0; x < surface.Width(); ++x) {
      const uint16_t seen = surface.GetPixel(x, y);
      const uint16_t wanted = expected(x, y);
      if (seen == wanted) continue;
      if (wrong++ == 0) firstX = x, firstY = y, firstSeen = seen, firstWanted = wanted;
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << wrong << " pixels differ; first at (" << firstX << ", " << firstY << "): " << firstSeen
         << " instead of " << firstWanted;
}

// A Pattern picture of width x height placed at (x, y), its own pixel
// (sourceLeft, sourceTop) at its top left, over the background.
inline Expected Placed(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceLeft = 0,
                       int32_t sourceTop = 0) {
  return [=](int32_t px, int32_t py) {
    const bool inside = px >= x && px < int64_t{x} + width && py >= y && py < int64_t{y} + height;
    return inside ? Pattern(px - x + sourceLeft, py - y + sourceTop) : kBackground;
  };
}

inline Expected Nothing() {
  return [](int32_t, int32_t) { return kBackground; };
}

}  // namespace pixel_check

namespace platform {
inline void PrintTo(PixelLayout layout, std::ostream* out) {
  *out << (layout == PixelLayout::Rgb565 ? "Rgb565" : "Xrgb1555");
}
}  // namespace platform
