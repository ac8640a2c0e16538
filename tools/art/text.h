// Text drawn from the pixel font: enlarged, bold, gradient-filled, outlined and shadowed.
#pragma once

#include <string>

#include "canvas.h"
#include "mask.h"

namespace art {

struct TextStyle {
  int scale = 3;
  int bold = 1;
  int spacing = 1;  // design-grid columns between glyphs
  Color top{255, 255, 255};
  Color bottom{200, 200, 200};
  Color outline{20, 20, 30};
  int outlineWidth = 2;
  int shadowOffset = 1;
  Color shadow{0, 0, 0};
};

// The ink of one string in the style's size, without outline or shadow.
Mask TextMask(const std::string& text, const TextStyle& style);
// Full size of the drawn text, outline and shadow included.
int TextWidth(const std::string& text, const TextStyle& style);
int TextHeight(const TextStyle& style);
// Draws with the top left corner of the outline at (x, y).
void DrawText(Canvas& canvas, const std::string& text, int x, int y, const TextStyle& style);
struct TextPlace {
  int x;
  int y;
};
// Where DrawTextCentred puts the top left corner of the outline.
TextPlace CentredTextPlace(const std::string& text, int centreX, int centreY,
                           const TextStyle& style);
// Centres the capital height of the text on (centreX, centreY).
void DrawTextCentred(Canvas& canvas, const std::string& text, int centreX, int centreY,
                     const TextStyle& style);
// Paints a mask's set cells at (x, y) in the colours a shader gives.
void PaintMask(Canvas& canvas, const Mask& mask, int x, int y, const Shader& shader);

}  // namespace art
