/*
 * Keeps a grid of set and clear cells, one byte each in row order, and builds enlarged or
 * thickened shapes from it. Reads beyond the grid give clear and writes there are dropped, so the
 * shape operations can reach past an edge without testing for it. SmoothScale, Dilate and Embolden
 * leave their source as it is and return a new grid sized for the result, while Paste changes its
 * own grid.
 */
#include "mask.h"

#include <algorithm>

namespace art {

Mask::Mask(int width, int height)
    : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height), 0) {}

bool Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return cells_[static_cast<std::size_t>(y * width_ + x)] != 0;
}

void Mask::Set(int x, int y, bool on) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cells_[static_cast<std::size_t>(y * width_ + x)] = on ? 1 : 0;
}

bool Mask::Empty() const {
  return std::none_of(cells_.begin(), cells_.end(), [](std::uint8_t c) { return c != 0; });
}

void Mask::Paste(const Mask& other, int dx, int dy) {
  const int width = std::max(width_, other.Width() + dx);
  const int height = std::max(height_, other.Height() + dy);
  // The grid grows only to the right and downwards, so cells pasted at negative coordinates are
  // dropped. A new width changes where each row starts, hence the copy cell by cell.
  if (width != width_ || height != height_) {
    Mask grown(width, height);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) grown.Set(x, y, At(x, y));
    *this = grown;
  }
  for (int y = 0; y < other.Height(); ++y)
    for (int x = 0; x < other.Width(); ++x)
      if (other.At(x, y)) Set(x + dx, y + dy);
}

namespace {

// Decides one enlarged pixel at sub-position (u, v) in [0, 1) of source cell (cx, cy).
bool SmoothSample(const Mask& mask, int cx, int cy, double u, double v) {
  const int dx = u < 0.5 ? -1 : 1;
  const int dy = v < 0.5 ? -1 : 1;
  const double cornerU = dx < 0 ? u : 1 - u;
  const double cornerV = dy < 0 ? v : 1 - v;
  // With factor 4 the first pixel has u = v = 0.125, and 0.25 puts it in the corner; the next one,
  // 0.375 + 0.125 = 0.5, is already outside. Factors 1 and 2 have no pixel in a corner and enlarge
  // plainly.
  const bool inCorner = cornerU + cornerV < 0.5;
  const bool self = mask.At(cx, cy);
  const bool across = mask.At(cx + dx, cy);
  const bool along = mask.At(cx, cy + dy);
  if (!inCorner || across != along) return self;
  return across;  // both neighbours clear cut the corner, both set fill it
}

}  // namespace

Mask SmoothScale(const Mask& mask, int factor) {
  Mask scaled(mask.Width() * factor, mask.Height() * factor);
  for (int y = 0; y < scaled.Height(); ++y) {
    for (int x = 0; x < scaled.Width(); ++x) {
      const double u = (x % factor + 0.5) / factor;
      const double v = (y % factor + 0.5) / factor;
      scaled.Set(x, y, SmoothSample(mask, x / factor, y / factor, u, v));
    }
  }
  return scaled;
}

// Cell (x, y) lands at (x + radius, y + radius), so a caller draws the result that much further up
// and left to line it up with the source. The added radius in the limit rounds the disc: radius 2
// allows 6, which keeps offset (2, 1) with 5 and drops (2, 2) with 8.
Mask Dilate(const Mask& mask, int radius) {
  Mask grown(mask.Width() + 2 * radius, mask.Height() + 2 * radius);
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      if (!mask.At(x, y)) continue;
      for (int oy = -radius; oy <= radius; ++oy)
        for (int ox = -radius; ox <= radius; ++ox)
          if (ox * ox + oy * oy <= radius * radius + radius)
            grown.Set(x + radius + ox, y + radius + oy);
    }
  }
  return grown;
}

// A run of n cells becomes n + pixels long, and gaps of up to that many cells close.
Mask Embolden(const Mask& mask, int pixels) {
  Mask bold(mask.Width() + pixels, mask.Height());
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x)
      if (mask.At(x, y))
        for (int k = 0; k <= pixels; ++k) bold.Set(x + k, y);
  return bold;
}

}  // namespace art
