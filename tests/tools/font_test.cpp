// The font sheet: one distinct glyph per cell, the space cell clear.
#include <set>
#include <vector>

#include "data_reader.h"

namespace {

constexpr int kCell = 32;
constexpr int kSpaceCell = 99;  // row 9, column 9

TEST(FontSheet, EveryCellButTheSpaceHoldsItsOwnGlyph) {
  const art::Canvas sheet = art_test::LoadPicture("Font");
  std::set<std::vector<art::Color>> glyphs;
  for (int cell = 0; cell < 100; ++cell) {
    const int x = cell % 10 * kCell;
    const int y = cell / 10 * kCell;
    const bool inked = art_test::HasInk(sheet, x, y, kCell, kCell);
    EXPECT_EQ(inked, cell != kSpaceCell) << "cell " << cell;
    glyphs.insert(sheet.Crop(x, y, kCell, kCell).Pixels());
  }
  EXPECT_EQ(glyphs.size(), 100u);
}

// A glyph touching its cell's edge would be cut or run into its neighbour.
TEST(FontSheet, GlyphsStayInsideTheirCells) {
  const art::Canvas sheet = art_test::LoadPicture("Font");
  for (int cell = 0; cell < 100; ++cell) {
    const int x = cell % 10 * kCell;
    const int y = cell / 10 * kCell;
    EXPECT_FALSE(art_test::HasInk(sheet, x, y + kCell - 1, kCell, 1))
        << "bottom edge of cell " << cell;
    EXPECT_FALSE(art_test::HasInk(sheet, x + kCell - 1, y, 1, kCell))
        << "right edge of cell " << cell;
  }
}

}  // namespace
