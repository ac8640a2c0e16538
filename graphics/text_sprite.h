#pragma once
// A sprite whose surface is rendered from a string with the bitmap font, one
// 32 x 32 glyph per character at a fixed advance of 32 pixels.
#include <cstdint>

#include "graphics/sprite.h"

class TextSprite : public Sprite {
 public:
  // Releases the surface held before, then takes newSurface over (as
  // SetSurface does) and copies the glyph of each byte of text onto it from
  // fontSurface, which is only read. A glyph that would reach past the
  // surface's edge is left out; a byte without a glyph leaves a gap.
  // Returns 1 when newSurface or text is null (no surface, or the surface
  // untouched), 0 after drawing.
  int32_t RenderText(const char* text, OwnedSurface newSurface, Surface* fontSurface);

 private:
  void DrawGlyphs(const char* text, Surface* fontSurface);
};
