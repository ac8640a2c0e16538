// The font sheet: 100 glyphs in a 10 × 10 grid of 32 × 32 cells, keyed background.
#include "glyphs.h"
#include "graphics/glyph_table.h"
#include "pictures.h"
#include "text.h"

namespace art {
namespace {

constexpr int kCell = 32;
constexpr int kColumns = 10;
constexpr int kGlyphTop = 1;

// Light letters with a dark rim and shadow, readable on sky, water and bank alike.
TextStyle SheetStyle() {
  TextStyle style;
  style.scale = 3;
  style.bold = 1;
  style.top = {255, 255, 255};
  style.bottom = {255, 214, 90};
  style.outline = {16, 16, 24};
  style.outlineWidth = 1;
  style.shadowOffset = 1;
  return style;
}

}  // namespace

// The cells follow the game's own glyph table, so the sheet always matches
// what the game looks up.
Canvas FontSheet() {
  Canvas sheet(kCell * kColumns, kCell * kColumns);
  const TextStyle style = SheetStyle();
  for (int row = 0; row < GlyphTable::kRows; ++row) {
    for (int column = 0; column < GlyphTable::kColumns; ++column) {
      const unsigned char character = GlyphTable::CharacterAt(GlyphCell{column, row});
      if (!HasGlyph(character)) continue;  // the space stays clear
      const std::string text(1, static_cast<char>(character));
      const int x = column * kCell + (kCell - TextWidth(text, style)) / 2;
      DrawText(sheet, text, x, row * kCell + kGlyphTop, style);
    }
  }
  return sheet;
}

}  // namespace art
