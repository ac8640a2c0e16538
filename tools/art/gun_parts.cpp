/*
 * Paints the separate parts of the gun picture onto a canvas the caller supplies. No state is kept
 * between calls and each part covers what lies beneath it, so the caller's order of calls decides
 * what is in front. The pistol is seen from behind and above, with the narrow muzzle at the top
 * and the wide rear nearer the viewer, built around the column kMuzzleX. Outlines are left to the
 * caller, which can then rim several parts as one shape.
 */
#include "gun_parts.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr Color kSteelLight{150, 158, 172};
constexpr Color kSteel{78, 82, 94};
constexpr Color kSteelDark{32, 34, 40};
constexpr Color kSkin{232, 182, 142};
constexpr Color kSkinShade{176, 120, 88};
constexpr Color kCrease{120, 76, 52};
constexpr Color kSleeve{52, 66, 92};
constexpr Color kSleeveDark{22, 28, 42};
constexpr Color kCuff{30, 36, 52};
constexpr double kRearTop = 164;
constexpr double kRearBottom = 236;

// Bright along the centre line, darker towards the flanks, as a rounded top catches light.
Shader Rounded(double centreX, double halfWidth, Color light, Color dark) {
  // The blend is 0 on the centre line and grows to 1 at halfWidth, measured from the pixel's
  // middle. Callers pass slightly more than the shape's real half width, 50 for a slide that
  // reaches 48, so the ratio stays below 1 inside it.
  return [=](int x, int) { return Mix(light, dark, std::fabs(x + 0.5 - centreX) / halfWidth); };
}

// The rear blocks leave a gap from 174 to 190 around the column 182, and the front post, 177 to
// 187, stands in it. The rear pair is fixed, while the post moves with the slide's front edge.
void DrawSights(Canvas& gun, double front) {
  gun.FillRect(140, static_cast<int>(kRearTop) - 12, 174, static_cast<int>(kRearTop) + 4,
               Solid(kSteelDark));
  gun.FillRect(190, static_cast<int>(kRearTop) - 12, 224, static_cast<int>(kRearTop) + 4,
               Solid(kSteelDark));
  gun.FillRect(164, static_cast<int>(kRearTop) - 8, 170, static_cast<int>(kRearTop) - 2,
               Solid({250, 250, 250}));
  gun.FillRect(194, static_cast<int>(kRearTop) - 8, 200, static_cast<int>(kRearTop) - 2,
               Solid({250, 250, 250}));
  gun.FillRect(177, static_cast<int>(front) - 14, 187, static_cast<int>(front) + 2,
               Solid(kSteelDark));
  gun.FillRect(179, static_cast<int>(front) - 11, 185, static_cast<int>(front) - 5,
               Solid({250, 250, 250}));
}

// Reaches down to 78 + 28 + 6 = 112, six rows beyond the slide's front at its furthest shift, so
// no gap opens between barrel and slide.
void DrawBarrel(Canvas& gun) {
  gun.FillRect(164, static_cast<int>(kMuzzleY) - 2, 200,
               static_cast<int>(kMuzzleY + kLockedBackShift + 6),
               Rounded(kMuzzleX, 20, {220, 222, 228}, {110, 116, 126}));
  gun.FillEllipse(kMuzzleX, kMuzzleY, 12, 6, Solid(kSteelDark));
}

}  // namespace

void DrawPistol(Canvas& gun, double slideShift) {
  const double front = kMuzzleY + slideShift;
  // Drawn before the slide, which then covers the barrel's lower end; with no shift the slide's
  // front is at the muzzle and there is nothing to bare.
  if (slideShift > 0) DrawBarrel(gun);
  gun.FillPolygon({{158, 236}, {206, 236}, {210, 290}, {154, 290}},
                  Rounded(kMuzzleX, 30, kSteel, kSteelDark));
  // Only the front edge follows the shift; the rear edge stays at 164. Locked back, the slide
  // spans 106 to 164 instead of 78 to 164.
  gun.FillPolygon({{156, front}, {208, front}, {230, kRearTop}, {134, kRearTop}},
                  Rounded(kMuzzleX, 50, kSteelLight, kSteel));
  gun.ThickLine({kMuzzleX, front + 4}, {kMuzzleX, kRearTop - 14}, 6,
                Solid(Mix(kSteelLight, {255, 255, 255}, 0.4)));
  gun.FillEllipse(kMuzzleX, kRearTop + 8, 50, 14, Rounded(kMuzzleX, 52, kSteel, kSteelDark));
  gun.FillRect(132, static_cast<int>(kRearTop) + 8, 232, static_cast<int>(kRearBottom),
               VerticalGradient(kSteel, kSteelDark, kRearTop, kRearBottom));
  for (int x : {140, 150, 214, 224})
    gun.FillRect(x, static_cast<int>(kRearTop) + 18, x + 3, 228, Solid(kSteelDark));
  gun.FillEllipse(kMuzzleX, kRearBottom - 6, 14, 16,
                  VerticalGradient(kSteelLight, kSteelDark, 220, 250));  // hammer
  // Last, so that the sights stand on top of the slide and the rear plate.
  DrawSights(gun, front);
}

void DrawArm(Canvas& gun, Point wrist, Point shoulder) {
  gun.ThickLine(wrist, shoulder, 92, VerticalGradient(kSleeve, kSleeveDark, wrist.y, kGunHeight));
  const double dx = shoulder.x - wrist.x;
  const double dy = shoulder.y - wrist.y;
  // The wrist and the shoulder must differ, or the division below has a zero length. For the left
  // arm the length is about 195, which puts the cuff's end 26 units along, near (107, 317).
  const double length = std::hypot(dx, dy);
  const Point cuffEnd{wrist.x + dx / length * 26, wrist.y + dy / length * 26};
  gun.ThickLine(wrist, cuffEnd, 80, Solid(kCuff));
}

void DrawGripHands(Canvas& gun) {
  gun.FillEllipse(kMuzzleX, 292, 64, 46, VerticalGradient(kSkin, kSkinShade, 250, 340));
  for (int i = 0; i < 3; ++i) {
    const double y = 276 + i * 18;
    // Each crease is 8 shorter than the one above, 100, 92 and 84 wide, following the rounding of
    // the hand.
    gun.ThickLine({kMuzzleX - 50 + i * 4, y}, {kMuzzleX + 50 - i * 4, y + 4}, 3, Solid(kCrease));
  }
  // One ellipse on each side, at 136 and 228, tilted by the same angle in opposite directions to
  // mirror the pair.
  for (int side : {-1, 1}) {
    const Point base{kMuzzleX + side * 46, 262};
    const Polygon thumb = Transformed(EllipsePolygon(base.x, base.y, 11, 24), base, -side * 0.3);
    gun.FillPolygon(thumb, VerticalGradient(kSkin, kSkinShade, 236, 290));
  }
}

// Every coordinate is relative to top, so the magazine, its cartridge and the hand move together.
// The hand is painted after the magazine and hides its lower end.
void DrawMagazineHand(Canvas& gun, Point top) {
  gun.FillPolygon({{top.x - 20, top.y},
                   {top.x + 20, top.y},
                   {top.x + 24, top.y + 70},
                   {top.x - 16, top.y + 70}},
                  Rounded(top.x + 2, 28, kSteel, kSteelDark));
  gun.FillRect(static_cast<int>(top.x) - 14, static_cast<int>(top.y) - 10,
               static_cast<int>(top.x) + 14, static_cast<int>(top.y) + 2,
               VerticalGradient({255, 224, 120}, {200, 150, 50}, top.y - 10, top.y));
  gun.FillEllipse(top.x + 4, top.y + 70, 44, 32,
                  VerticalGradient(kSkin, kSkinShade, top.y + 40, top.y + 102));
  gun.ThickLine({top.x - 28, top.y + 66}, {top.x + 34, top.y + 64}, 3, Solid(kCrease));
  gun.ThickLine({top.x - 26, top.y + 82}, {top.x + 32, top.y + 80}, 3, Solid(kCrease));
}

void DrawMuzzleFlash(Canvas& gun) {
  const double cy = kMuzzleY - 34;
  Polygon star;
  // The points lie 15 degrees apart. Even ones are tips, alternately 76 and 54 long, and odd ones
  // are notches at 22, which gives twelve spikes; the first points straight up. The factor 0.55
  // flattens the star vertically.
  for (int i = 0; i < 24; ++i) {
    const double angle = std::numbers::pi * i / 12;
    const double radius = (i % 2 == 0) ? (i % 4 == 0 ? 76 : 54) : 22;
    star.push_back({kMuzzleX + radius * std::sin(angle), cy - radius * 0.55 * std::cos(angle)});
  }
  // From the largest and darkest to the smallest and brightest, since each shape covers the middle
  // of the one before.
  gun.FillPolygon(star, Solid({255, 130, 20}));
  gun.FillEllipse(kMuzzleX, cy, 40, 26, Solid({255, 210, 60}));
  gun.FillEllipse(kMuzzleX, cy, 22, 14, Solid({255, 255, 225}));
}

void DrawEjectedCase(Canvas& gun) {
  const Polygon casing =
      Transformed({{270, 110}, {296, 110}, {296, 122}, {270, 122}}, {283, 116}, -0.6);
  gun.FillPolygon(casing, VerticalGradient({255, 230, 130}, {190, 140, 40}, 100, 130));
}

}  // namespace art
