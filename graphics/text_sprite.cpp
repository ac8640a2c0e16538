#include "graphics/text_sprite.h"

#include <utility>

#include "graphics/glyph_table.h"

namespace {

constexpr int32_t kGlyphSize = GlyphTable::kCellSize;
constexpr uint32_t kKeyedFastCopy = platform::kFastCopySourceColorKey | platform::kFastCopyWait;

platform::Rect CellRect(GlyphCell cell) {
  const int32_t left = cell.column * kGlyphSize;
  const int32_t top = cell.row * kGlyphSize;
  return platform::Rect{left, top, left + kGlyphSize, top + kGlyphSize};
}

}  // namespace

int32_t TextSprite::RenderText(const char* text, OwnedSurface newSurface, Surface* fontSurface) {
  ReleaseSurface();
  if (!newSurface) return 1;
  SetSurface(std::move(newSurface));
  if (text == nullptr) return 1;
  DrawGlyphs(text, fontSurface);
  return 0;
}

// The fast copy refuses a glyph reaching past the surface, so such a glyph is
// not drawn at all; once the advance has passed the right edge no later glyph
// can fit, and the walk stops there.
void TextSprite::DrawGlyphs(const char* text, Surface* fontSurface) {
  const int32_t surfaceWidth = surface->Width();
  for (int32_t x = 0; *text != '\0' && x < surfaceWidth; ++text, x += kGlyphSize) {
    const std::optional<GlyphCell> cell = GlyphTable::Find(static_cast<unsigned char>(*text));
    if (cell) surface->FastCopy(x, 0, fontSurface, CellRect(*cell), kKeyedFastCopy);
  }
}
