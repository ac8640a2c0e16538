// The font sheet: 100 glyphs in a 10 × 10 grid of 32 × 32 cells, keyed background.
#include "glyphs.h"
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

Canvas FontSheet() {
  Canvas sheet(kCell * kColumns, kCell * kColumns);
  const TextStyle style = SheetStyle();
  const std::string& order = FontSheetOrder();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string character(1, order[i]);
    if (!HasGlyph(static_cast<unsigned char>(order[i]))) continue;  // the space stays clear
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    const int x = column * kCell + (kCell - TextWidth(character, style)) / 2;
    DrawText(sheet, character, x, row * kCell + kGlyphTop, style);
  }
  return sheet;
}

}  // namespace art
