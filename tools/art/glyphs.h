// The game's own pixel font: one shape source for the font sheet and every menu text.
#pragma once

#include <string>

#include "mask.h"

namespace art {

// Design grid: capitals and digits stand on rows 0 … 6, descenders reach row 8.
inline constexpr int kGlyphRows = 9;
inline constexpr int kCapRows = 7;

// The design-grid shape of a Windows-1252 character (also 'ü' for the menus);
// an empty mask of the space's width for characters without a shape.
Mask GlyphShape(unsigned char character);
bool HasGlyph(unsigned char character);

}  // namespace art
