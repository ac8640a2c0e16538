/*
 * Checks the mapping between character bytes and cells of a ten by ten glyph grid in both
 * directions. The expected layout is built separately by AllCells, then compared with
 * GlyphTable::Find and GlyphTable::CharacterAt. The remaining byte values and cells beyond the
 * grid must give no result.
 */
#include "graphics/glyph_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct Entry {
  // Unsigned because several entries lie above 0x7F and would turn negative in a signed char.
  unsigned char character;
  GlyphCell cell;
};

// The cells after the digits and letters, by byte value.
const Entry kOtherCells[] = {
    {0x99, {2, 6}}, {'!', {3, 6}},  {'?', {4, 6}},  {'.', {5, 6}},  {',', {6, 6}},  {';', {7, 6}},
    {':', {8, 6}},  {0x22, {9, 6}}, {'+', {0, 7}},  {'-', {1, 7}},  {'*', {2, 7}},  {'/', {3, 7}},
    {'_', {4, 7}},  {'=', {5, 7}},  {'^', {6, 7}},  {'%', {7, 7}},  {0xB1, {8, 7}}, {'#', {9, 7}},
    {'(', {0, 8}},  {')', {1, 8}},  {'[', {2, 8}},  {']', {3, 8}},  {'{', {4, 8}},  {'}', {5, 8}},
    {'$', {6, 8}},  {'<', {7, 8}},  {'>', {8, 8}},  {'&', {9, 8}},  {0x40, {0, 9}}, {0x7C, {1, 9}},
    {'~', {2, 9}},  {0xA6, {3, 9}}, {0xBC, {4, 9}}, {0xBD, {5, 9}}, {0xBE, {6, 9}}, {0xA7, {7, 9}},
    {0xA9, {8, 9}}, {0x20, {9, 9}},
};

// Digits, lower-case and capital letters run on in byte order, row by row.
std::vector<Entry> AllCells() {
  std::vector<Entry> cells;
  // The number of cells stored so far is the index of the next one, so the order of the add calls
  // matters. 'a' gets index 10 and cell (0, 1), 'A' gets 36 and (6, 3), and 'Z' ends at 61 and (1,
  // 6), just before the first entry of kOtherCells at (2, 6).
  const auto add = [&](unsigned char first, int count) {
    for (int i = 0; i < count; ++i) {
      const int index = static_cast<int>(cells.size());
      cells.push_back({static_cast<unsigned char>(first + i), {index % 10, index / 10}});
    }
  };
  add('0', 10);
  add('a', 26);
  add('A', 26);
  cells.insert(cells.end(), std::begin(kOtherCells), std::end(kOtherCells));
  return cells;
}

TEST(GlyphTableTest, EveryCellHoldsItsCharacter) {
  const std::vector<Entry> cells = AllCells();
  ASSERT_EQ(cells.size(), 100u);
  for (const Entry& entry : cells) {
    const std::optional<GlyphCell> found = GlyphTable::Find(entry.character);
    ASSERT_TRUE(found.has_value()) << "byte " << int(entry.character);
    EXPECT_EQ(*found, entry.cell) << "byte " << int(entry.character);
    EXPECT_EQ(GlyphTable::CharacterAt(entry.cell), entry.character);
  }
}

TEST(GlyphTableTest, NoOtherByteHasACell) {
  std::set<int> withCell;
  for (const Entry& entry : AllCells()) withCell.insert(entry.character);
  // An int counter is needed, as an unsigned char would wrap from 255 to 0 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) {
    if (withCell.count(byte) != 0) continue;
    EXPECT_FALSE(GlyphTable::Find(static_cast<unsigned char>(byte)).has_value()) << "byte " << byte;
  }
}

TEST(GlyphTableTest, CellsOutsideTheGridHoldNoCharacter) {
  // A bare row * 10 + column would turn (10, 0) into index 10 and (-1, 3) into 29, both real
  // cells, so column and row need their own range checks. Returning 0 is unambiguous because byte
  // 0 has no cell.
  for (const GlyphCell cell : {GlyphCell{10, 0}, GlyphCell{0, 10}, GlyphCell{-1, 3}}) {
    EXPECT_EQ(GlyphTable::CharacterAt(cell), 0) << cell.column << ", " << cell.row;
  }
}

}  // namespace
