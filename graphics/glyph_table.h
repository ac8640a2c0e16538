#pragma once
// The characters of the bitmap font: 100 single Windows-1252 bytes, one per
// 32 x 32 cell of a 10 x 10 grid, read row by row.
#include <cstdint>
#include <optional>

struct GlyphCell {
  int32_t column = 0;
  int32_t row = 0;
  bool operator==(const GlyphCell&) const = default;
};

class GlyphTable {
 public:
  static constexpr int32_t kColumns = 10;
  static constexpr int32_t kRows = 10;
  static constexpr int32_t kCellSize = 32;

  // The cell that holds the byte; none for a byte without a glyph.
  static std::optional<GlyphCell> Find(unsigned char character);
  // The byte held by a cell; 0 (a byte without a glyph) outside the grid.
  static unsigned char CharacterAt(GlyphCell cell);
};
