/*
 * Turns strings into masks of set cells and paints them as outlined, shaded text. Measuring and
 * drawing both build on the same mask, so a measured width matches what is painted. Centred text
 * is first measured, then placed by its top left corner and drawn like any other.
 */
#include "text.h"

#include "glyphs.h"

namespace art {

Mask TextMask(const std::string& text, const TextStyle& style) {
  Mask ink(0, kGlyphRows * style.scale);
  int x = 0;
  for (char c : text) {
    // The cast keeps bytes above 127 from becoming negative where char is signed.
    const Mask glyph =
        Embolden(SmoothScale(GlyphShape(static_cast<unsigned char>(c)), style.scale), style.bold);
    ink.Paste(glyph, x, 0);
    // Only the next glyph uses this advance, so the spacing after the last one adds no width.
    x += glyph.Width() + style.spacing * style.scale;
  }
  return ink;
}

int TextWidth(const std::string& text, const TextStyle& style) {
  return TextMask(text, style).Width() + 2 * style.outlineWidth + style.shadowOffset;
}

int TextHeight(const TextStyle& style) {
  return kGlyphRows * style.scale + 2 * style.outlineWidth + style.shadowOffset;
}

void PaintMask(Canvas& canvas, const Mask& mask, int x, int y, const Shader& shader) {
  for (int my = 0; my < mask.Height(); ++my)
    for (int mx = 0; mx < mask.Width(); ++mx)
      if (mask.At(mx, my)) canvas.Set(x + mx, y + my, shader(x + mx, y + my));
}

void DrawText(Canvas& canvas, const std::string& text, int x, int y, const TextStyle& style) {
  const Mask ink = TextMask(text, style);
  // Dilate adds the outline width on every side, so the rim's grid starts at (x, y) and the ink
  // must be shifted by that width to sit in its middle.
  const Mask rim = Dilate(ink, style.outlineWidth);
  const int inkX = x + style.outlineWidth;
  const int inkY = y + style.outlineWidth;
  const double capBottom = inkY + kCapRows * style.scale;
  if (style.shadowOffset > 0)
    PaintMask(canvas, rim, x + style.shadowOffset, y + style.shadowOffset, Solid(style.shadow));
  PaintMask(canvas, rim, x, y, Solid(style.outline));
  PaintMask(canvas, ink, inkX, inkY, VerticalGradient(style.top, style.bottom, inkY, capBottom));
}

TextPlace CentredTextPlace(const std::string& text, int centreX, int centreY,
                           const TextStyle& style) {
  const int width = TextWidth(text, style);
  // Leaves out the shadow and the rows below the capitals, so labels with and without descenders
  // share one baseline.
  const int capHeight = kCapRows * style.scale + 2 * style.outlineWidth;
  return {centreX - width / 2, centreY - capHeight / 2};
}

void DrawTextCentred(Canvas& canvas, const std::string& text, int centreX, int centreY,
                     const TextStyle& style) {
  const TextPlace place = CentredTextPlace(text, centreX, centreY, style);
  DrawText(canvas, text, place.x, place.y, style);
}

}  // namespace art
