// The sport boat (364 × 192) and the speed boat (298 × 70), bows to the left.
#include <algorithm>
#include <cmath>

#include "pictures.h"
#include "random.h"

namespace art {
namespace {

// Paints the two boats as layers of filled shapes, where a later shape covers what it overlaps.
// Sportboat and Speedboat both draw the upper parts first, then the hull, then the dark rim, and
// the foam last. The rim must come before the foam, as Outline colours the transparent pixels next
// to opaque ones and would edge the foam too. Each boat has its own Random with a constant seed.
constexpr Color kHullWhite{242, 244, 246};
constexpr Color kHullShade{170, 182, 196};
constexpr Color kNavy{24, 46, 96};
constexpr Color kGlass{40, 70, 110};
constexpr Color kGlassShine{150, 190, 230};
constexpr Color kOutlineDark{18, 22, 32};
constexpr Color kFoam{236, 246, 252};
constexpr Color kFoamShade{170, 206, 226};
constexpr Color kRacingRed{200, 32, 36};

// A continuous band of foam along the waterline, tallest at the bow.
void DrawFoam(Canvas& canvas, Random& random, double x0, double x1, double waterline,
              double height) {
  // With a step of 5, even a sport boat ellipse at factor 0.55, 9 * 0.55 = 4.95 in radius,
  // overlaps the next, so the band has no gaps.
  for (double x = x0; x <= x1; x += 5) {
    // The rise falls from 1.8 at x0 to 1.0 at 60 pixels behind it; x0 + 30 gives 1.4.
    const double bowRise = 1.0 + 0.8 * std::max(0.0, 1 - (x - x0) / 60);
    const double r = height * bowRise * random.Range(0.55, 1.0);
    canvas.FillEllipse(x, waterline, r, r * 0.7,
                       VerticalGradient(kFoam, kFoamShade, waterline - r, waterline));
  }
}

void DrawPorthole(Canvas& canvas, double x, double y) {
  canvas.FillCircle(x, y, 8, Solid(kOutlineDark));
  canvas.FillCircle(x, y, 6, Solid(kGlass));
  canvas.FillCircle(x - 2, y - 2, 2.5, Solid(kGlassShine));
}

void DrawSportHull(Canvas& boat) {
  const Polygon hull{{0, 94}, {363, 100}, {363, 191}, {70, 191}, {34, 170}, {14, 140}};
  boat.FillPolygon(hull, VerticalGradient(kHullWhite, kHullShade, 94, 191));
  const Polygon stripe{{10, 118}, {363, 121}, {363, 138}, {26, 134}};
  boat.FillPolygon(stripe, VerticalGradient({48, 80, 150}, kNavy, 118, 138));
  boat.FillPolygon({{0, 94}, {363, 100}, {363, 106}, {3, 100}},
                   Solid({120, 130, 140}));  // rub rail
  boat.FillPolygon({{52, 180}, {363, 180}, {363, 191}, {70, 191}},
                   Solid({170, 40, 40}));  // boot stripe
  // Centres at x = 110, 170, 230 and 290 and y = 158 keep the portholes between the blue stripe
  // and the boot stripe.
  for (int i = 0; i < 4; ++i) DrawPorthole(boat, 110 + i * 60, 158);
}

void DrawCabin(Canvas& boat) {
  // The cabin stops 2 to 4 rows above the sloping hull edge; the rim from Outline, 2 pixels from
  // each side, closes that gap. A thinner rim would leave it partly transparent.
  boat.FillPolygon({{150, 36}, {233, 36}, {233, 94}, {124, 94}},
                   VerticalGradient(kHullWhite, kHullShade, 36, 94));
  boat.FillPolygon({{156, 44}, {196, 44}, {196, 72}, {138, 72}},
                   VerticalGradient(kGlassShine, kGlass, 44, 72));
  boat.FillRect(204, 44, 226, 72, VerticalGradient(kGlassShine, kGlass, 44, 72));
  boat.FillPolygon({{119, 30}, {233, 30}, {233, 38}, {125, 38}}, Solid(kNavy));  // hard top
  boat.ThickLine({166, 46}, {150, 70}, 4, Solid({210, 230, 250}));
}

void DrawRailing(Canvas& boat) {
  const Color steel{196, 204, 214};
  boat.ThickLine({16, 80}, {118, 80}, 3, Solid(steel));
  boat.ThickLine({236, 82}, {352, 84}, 3, Solid(steel));
  // Three posts stand on each side of the cabin, which spans x = 119 to 233.
  for (double x : {20.0, 55.0, 90.0, 262.0, 300.0, 344.0})
    boat.ThickLine({x, 80}, {x, 95}, 3, Solid(steel));
}

void DrawSpeedHull(Canvas& boat) {
  boat.FillPolygon({{0, 34}, {297, 24}, {297, 69}, {70, 69}, {26, 54}},
                   VerticalGradient(kHullWhite, kHullShade, 24, 69));
  boat.FillPolygon({{14, 46}, {297, 44}, {297, 69}, {70, 69}, {30, 56}},
                   VerticalGradient({230, 50, 46}, {130, 16, 22}, 44, 69));
  boat.FillPolygon({{22, 49}, {297, 47}, {297, 52}, {34, 55}}, Solid({250, 210, 60}));
  boat.FillPolygon({{0, 34}, {297, 24}, {297, 29}, {6, 37}}, Solid({60, 64, 76}));  // rub rail
}

void DrawSpeedTop(Canvas& boat) {
  boat.FillPolygon({{104, 28}, {136, 6}, {150, 6}, {146, 27}},
                   VerticalGradient(kGlassShine, kGlass, 6, 28));
  boat.FillPolygon({{160, 26}, {214, 26}, {220, 14}, {200, 14}}, Solid({40, 50, 80}));  // seat back
  boat.FillCircle(184, 13, 11,
                  VerticalGradient({255, 250, 240}, {200, 190, 170}, 2, 24));            // helmet
  // Covers the left half of the helmet, so the driver faces the bow.
  boat.FillRect(173, 10, 184, 16, Solid(kGlass));                                        // visor
  // DrawSpeedHull later covers the outboard from about y = 25 down, so only its top stays visible.
  boat.FillRect(282, 8, 297, 58, VerticalGradient({90, 94, 108}, {30, 32, 40}, 8, 58));  // outboard
  boat.FillEllipse(286, 10, 12, 8, Solid({70, 74, 86}));
  boat.FillRect(284, 18, 297, 24, Solid(kRacingRed));
}

}  // namespace

Canvas Sportboat() {
  Canvas boat(kSportboatSize.width, kSportboatSize.height);
  DrawRailing(boat);
  DrawCabin(boat);
  DrawSportHull(boat);
  boat.Outline(kOutlineDark, 2);
  Random random(41);
  DrawFoam(boat, random, 56, 363, 191, 9);
  return boat;
}

Canvas Speedboat() {
  Canvas boat(kSpeedboatSize.width, kSpeedboatSize.height);
  DrawSpeedTop(boat);
  DrawSpeedHull(boat);
  boat.Outline(kOutlineDark, 2);
  Random random(43);
  DrawFoam(boat, random, 60, 290, 69, 6);
  return boat;
}

}  // namespace art
