// The 32 × 32 crosshair cursor: a ring and four ticks, light on a dark rim.
#include "pictures.h"

namespace art {

namespace {
constexpr int kSize = 32;
constexpr double kCentre = 16.5;  // the centre of pixel (16, 16), the hot spot
constexpr Color kInk{255, 250, 240};
constexpr Color kRim{10, 10, 10};
constexpr Color kDot{230, 30, 30};
}  // namespace

Canvas Crosshair() {
  Canvas cursor(kSize, kSize);
  cursor.FillCircle(kCentre, kCentre, 10.5, Solid(kInk));
  cursor.FillCircle(kCentre, kCentre, 8.5, Solid(kKey));
  for (int d = 3; d <= 13; ++d) {
    cursor.Set(16 - d, 16, kInk);
    cursor.Set(16 + d, 16, kInk);
    cursor.Set(16, 16 - d, kInk);
    cursor.Set(16, 16 + d, kInk);
  }
  cursor.Set(16, 16, kDot);
  cursor.Outline(kRim, 1);
  return cursor;
}

}  // namespace art
