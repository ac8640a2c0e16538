// Canoes: two 186 × 84 frames of a paddling stroke, bow to the left.
#include "pictures.h"

namespace art {
namespace {

// Draws one canoe in two poses and sets them side by side in a strip, the reaching pose first.
// Each frame is layered: the paddler, then the hull, then a rim around both. The hull hides the
// blade where they overlap, so the paddle seems to dip behind the canoe, with its tip showing
// below y = 79.
constexpr int kFrameWidth = kCanoeSize.frameWidth;
constexpr int kFrameHeight = kCanoeSize.frameHeight;
constexpr Color kOutlineDark{18, 20, 28};
constexpr Color kWood{176, 120, 60};
constexpr Color kSkin{236, 184, 140};
constexpr Color kVest{250, 200, 40};
constexpr Color kHair{80, 50, 30};

struct HullColours {
  Color light;
  Color dark;
};

HullColours ColoursOf(CanoeColour colour) {
  // A colour other than Blue gets the red hull.
  if (colour == CanoeColour::Blue) return {{70, 130, 230}, {20, 50, 130}};
  return {{236, 76, 60}, {130, 24, 24}};
}

void DrawHull(Canvas& frame, HullColours colours) {
  const Polygon hull{{0, 58},   {20, 63},  {93, 66}, {166, 63}, {185, 58},
                     {176, 70}, {150, 79}, {36, 79}, {9, 70}};
  frame.FillPolygon(hull, VerticalGradient(colours.light, colours.dark, 58, 79));
  frame.FillPolygon(
      {{4, 60}, {20, 63}, {93, 66}, {166, 63}, {181, 60}, {166, 67}, {93, 70}, {20, 67}},
      Solid(kWood));
}

// The paddle's grip and blade for one half of the stroke.
void DrawPaddler(Canvas& frame, bool reaching) {
  const Point grip = reaching ? Point{70, 34} : Point{112, 36};
  const Point blade = reaching ? Point{38, 80} : Point{142, 80};
  frame.FillPolygon({{82, 44}, {104, 44}, {108, 64}, {80, 64}},
                    VerticalGradient(kVest, {200, 140, 20}, 44, 64));
  frame.FillCircle(93, 37, 8, Solid(kSkin));
  frame.FillEllipse(95, 32, 8.5, 5, Solid(kHair));
  // This arm ends halfway down the shaft, at (54, 57) when reaching, and lies under the paddle;
  // the other arm is drawn after the paddle and lies over it.
  frame.ThickLine({86, 48}, {(grip.x + blade.x) / 2, (grip.y + blade.y) / 2}, 5, Solid(kSkin));
  frame.ThickLine(grip, blade, 4, Solid(kWood));
  frame.FillEllipse(blade.x, blade.y - 6, 5, 9, Solid({150, 96, 44}));
  frame.ThickLine({100, 48}, grip, 5, Solid(kSkin));
}

Canvas Frame(CanoeColour colour, bool reaching) {
  Canvas frame(kFrameWidth, kFrameHeight);
  DrawPaddler(frame, reaching);
  DrawHull(frame, ColoursOf(colour));
  frame.Outline(kOutlineDark, 2);
  return frame;
}

}  // namespace

Canvas CanoeStrip(CanoeColour colour) {
  Canvas strip(kCanoeSize.width, kFrameHeight);
  strip.Blit(Frame(colour, true), 0, 0);
  // The second frame starts at x = 186, right after the first.
  strip.Blit(Frame(colour, false), kFrameWidth, 0);
  return strip;
}

}  // namespace art
