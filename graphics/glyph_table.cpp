#include "graphics/glyph_table.h"

#include <array>

namespace {

// Row by row; the bytes above 127 are trade mark (0x99), plus-minus (0xB1),
// broken bar (0xA6), one quarter (0xBC), one half (0xBD), three quarters
// (0xBE), section (0xA7) and copyright (0xA9).
constexpr char kCharacters[] =
    "0123456789"
    "abcdefghij"
    "klmnopqrst"
    "uvwxyzABCD"
    "EFGHIJKLMN"
    "OPQRSTUVWX"
    "YZ\x99!?.,;:\""
    "+-*/_=^%\xB1#"
    "()[]{}$<>&"
    "@|~\xA6\xBC\xBD\xBE\xA7\xA9 ";

constexpr int32_t kCellCount = GlyphTable::kColumns * GlyphTable::kRows;
static_assert(sizeof(kCharacters) == kCellCount + 1, "one byte per cell");

constexpr int16_t kNoCell = -1;

// Byte value to cell index, built once at compile time.
constexpr std::array<int16_t, 256> BuildCellIndex() {
  std::array<int16_t, 256> index{};
  index.fill(kNoCell);
  for (int32_t cell = 0; cell < kCellCount; ++cell) {
    index[static_cast<unsigned char>(kCharacters[cell])] = static_cast<int16_t>(cell);
  }
  return index;
}

constexpr std::array<int16_t, 256> kCellIndex = BuildCellIndex();

constexpr bool EveryCellHoldsADifferentByte() {
  int32_t found = 0;
  for (int16_t cell : kCellIndex) found += cell != kNoCell ? 1 : 0;
  return found == kCellCount;
}
static_assert(EveryCellHoldsADifferentByte());

bool InGrid(GlyphCell cell) {
  return cell.column >= 0 && cell.column < GlyphTable::kColumns && cell.row >= 0 &&
         cell.row < GlyphTable::kRows;
}

}  // namespace

std::optional<GlyphCell> GlyphTable::Find(unsigned char character) {
  const int16_t cell = kCellIndex[character];
  if (cell == kNoCell) return std::nullopt;
  return GlyphCell{cell % kColumns, cell / kColumns};
}

unsigned char GlyphTable::CharacterAt(GlyphCell cell) {
  if (!InGrid(cell)) return 0;
  return static_cast<unsigned char>(kCharacters[cell.row * kColumns + cell.column]);
}
