// Boolean coverage grids: glyph shapes, their smooth enlargement and their rims.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

class Mask {
 public:
  Mask(int width = 0, int height = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Outside the grid everything is clear.
  bool At(int x, int y) const;
  void Set(int x, int y, bool on = true);
  bool Empty() const;
  // The same shape with every set cell copied to (x + dx, y + dy); the grid grows to hold it.
  void Paste(const Mask& other, int dx, int dy);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> cells_;
};

// Enlarges by an integer factor, cutting outer corners and filling inner ones along
// 45° diagonals, so staircase edges become smooth slopes.
Mask SmoothScale(const Mask& mask, int factor);
// Grows the shape by a disc of the given radius; the grid grows by the radius on every side.
Mask Dilate(const Mask& mask, int radius);
// Thickens vertical strokes by widening every run to the right.
Mask Embolden(const Mask& mask, int pixels);

}  // namespace art
