/*
 * Draws the parts the menu screens share: the dimmed backdrop, titles, buttons and text panels.
 * Layout is kept apart from painting: some functions only compute a panel with its area, face and
 * placed texts, and the drawing functions paint from that, so the same positions can be inspected
 * without a canvas. Rounded surfaces all use one corner test and are layered from the outside in.
 */
#include "ui.h"

#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace art {
namespace {

constexpr Color kVeil{12, 24, 48};
constexpr Color kButtonTop{74, 118, 170};
constexpr Color kButtonBottom{28, 56, 96};
constexpr Color kButtonRim{226, 196, 110};
constexpr Color kButtonDark{10, 18, 34};
constexpr Color kPanelFill{14, 30, 64};
constexpr int kCornerRadius = 14;
constexpr int kPanelRim = 4;
constexpr int kButtonFaceInset = 6;

// Measures the distance to the nearest point of the rectangle shrunk by the radius; along straight
// edges one difference is zero, so only corners are cut. With radius 14, the pixel 4 in from both
// edges gives 100 + 100 = 200 > 196 and is outside, while 5 in gives 162 and is inside. Both sides
// must be at least twice the radius, or std::clamp gets crossed bounds.
bool InsideRounded(ScreenRect r, int x, int y, int radius) {
  const int cx = std::clamp(x, r.left + radius, r.right - radius);
  const int cy = std::clamp(y, r.top + radius, r.bottom - radius);
  const int dx = x - cx;
  const int dy = y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

void FillRounded(Canvas& canvas, ScreenRect r, int radius, const Shader& shader) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x)
      if (InsideRounded(r, x, y, radius)) canvas.Set(x, y, shader(x, y));
}

}  // namespace

ScreenRect Inset(ScreenRect area, int left, int top, int right, int bottom) {
  return {area.left + left, area.top + top, area.right - right, area.bottom - bottom};
}

Canvas Backdrop() {
  Canvas canvas = PlayScene();
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) canvas.Set(x, y, Mix(canvas.Get(x, y), kVeil, 0.55));
  return canvas;
}

TextStyle LabelStyle(int scale) {
  TextStyle style;
  style.scale = scale;
  // Boldness, outline and shadow grow with the scale: 3 gives 1, 2 and 2, while 12 gives 6 for all
  // three. The floor of 2 keeps outline and shadow visible on small text.
  style.bold = scale / 2;
  style.top = {255, 246, 214};
  style.bottom = {238, 186, 80};
  style.outline = {24, 16, 8};
  style.outlineWidth = std::max(2, scale / 2);
  style.shadowOffset = std::max(2, scale / 2);
  return style;
}

void DrawTitle(Canvas& canvas, const std::string& title, int centreY, int scale) {
  TextStyle style = LabelStyle(scale);
  style.top = {255, 250, 220};
  style.bottom = {230, 120, 40};
  style.shadowOffset = scale;
  DrawTextCentred(canvas, title, canvas.Width() / 2, centreY, style);
}

void DrawButton(Canvas& canvas, ScreenRect area, const std::string& label, int scale) {
  FillRounded(canvas, area, kCornerRadius, Solid(kButtonDark));
  // The radius shrinks with the inset, 14, 11, then 8, so the corners stay concentric and the rim
  // keeps an even width.
  FillRounded(canvas, Inset(area, 3, 3, 3, 3), kCornerRadius - 3, Solid(kButtonRim));
  const ScreenRect face =
      Inset(area, kButtonFaceInset, kButtonFaceInset, kButtonFaceInset, kButtonFaceInset);
  FillRounded(canvas, face, kCornerRadius - 6,
              VerticalGradient(kButtonTop, kButtonBottom, face.top, face.bottom));
  const int mid = (face.top + face.bottom) / 2;
  // A lighter gloss over the upper half, fading into the button's top colour at the middle row.
  FillRounded(canvas, {face.left + 6, face.top + 4, face.right - 6, mid}, kCornerRadius - 8,
              VerticalGradient(Mix(kButtonTop, {255, 255, 255}, 0.25), kButtonTop, face.top, mid));
  // The placement comes from ButtonLabel, which MenuTextPanels also uses, so the reported text
  // lies where it is drawn.
  for (const PlacedText& text : ButtonLabel(area, label, scale).texts)
    DrawText(canvas, text.text, text.x, text.y, text.style);
}

TextPanel ButtonLabel(ScreenRect area, const std::string& label, int scale) {
  const TextStyle style = LabelStyle(scale);
  const TextPlace place =
      CentredTextPlace(label, (area.left + area.right) / 2, (area.top + area.bottom) / 2, style);
  const ScreenRect face =
      Inset(area, kButtonFaceInset, kButtonFaceInset, kButtonFaceInset, kButtonFaceInset);
  // Centred on the capitals, a descender would reach into the rim: lift it onto the face.
  const int y = std::min(place.y, face.bottom + 1 - TextHeight(style));
  // The limit on y puts the last text row, shadow included, no lower than face.bottom. TextHeight
  // ignores the letters, so all labels of one scale in equal areas get the same y, descender or
  // not.
  return {area, face, {{label, place.x, y, style}}};
}

TextPanel EmptyPanel(ScreenRect area) {
  // The face is the area inside the rim that DrawPanel paints, so both must use kPanelRim.
  return {area, Inset(area, kPanelRim, kPanelRim, kPanelRim, kPanelRim), {}};
}

void DrawTextPanel(Canvas& canvas, const TextPanel& panel) {
  // The panel covers its whole area, so the texts have to follow it.
  DrawPanel(canvas, panel.area);
  for (const PlacedText& text : panel.texts)
    DrawText(canvas, text.text, text.x, text.y, text.style);
}

void DrawPanel(Canvas& canvas, ScreenRect area) {
  FillRounded(canvas, area, kCornerRadius, Solid(kButtonRim));
  const ScreenRect inner = Inset(area, kPanelRim, kPanelRim, kPanelRim, kPanelRim);
  for (int y = inner.top; y <= inner.bottom; ++y)
    for (int x = inner.left; x <= inner.right; ++x)
      if (InsideRounded(inner, x, y, kCornerRadius - 4))
        canvas.Set(x, y, Mix(canvas.Get(x, y), kPanelFill, 0.75));
}

}  // namespace art
