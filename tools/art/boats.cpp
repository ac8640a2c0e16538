// The sport boat (364 × 192) and the speed boat (298 × 70), bows to the left.
#include <cmath>

#include "pictures.h"
#include "random.h"

namespace art {
namespace {

constexpr Color kHullWhite{242, 244, 246};
constexpr Color kHullShade{170, 182, 196};
constexpr Color kNavy{24, 46, 96};
constexpr Color kGlass{40, 70, 110};
constexpr Color kGlassShine{150, 190, 230};
constexpr Color kOutlineDark{18, 22, 32};
constexpr Color kFoam{236, 246, 252};
constexpr Color kFoamShade{170, 206, 226};
constexpr Color kRacingRed{200, 32, 36};

void DrawFoam(Canvas& canvas, Random& random, double x0, double x1, double waterline, double height) {
    for (int i = 0; i < 40; ++i) {
        const double x = random.Range(x0, x1);
        const double r = random.Range(height * 0.35, height);
        canvas.FillEllipse(x, waterline - r * 0.35, r, r * 0.5, VerticalGradient(kFoam, kFoamShade, waterline - r, waterline));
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
    boat.FillPolygon({{0, 94}, {363, 100}, {363, 106}, {3, 100}}, Solid({120, 130, 140}));  // rub rail
    boat.FillPolygon({{52, 180}, {363, 180}, {363, 191}, {70, 191}}, Solid({170, 40, 40}));  // boot stripe
    for (int i = 0; i < 4; ++i) DrawPorthole(boat, 110 + i * 60, 158);
}

void DrawCabin(Canvas& boat) {
    boat.FillPolygon({{150, 36}, {233, 36}, {233, 94}, {124, 94}}, VerticalGradient(kHullWhite, kHullShade, 36, 94));
    boat.FillPolygon({{156, 44}, {196, 44}, {196, 72}, {138, 72}}, VerticalGradient(kGlassShine, kGlass, 44, 72));
    boat.FillRect(204, 44, 226, 72, VerticalGradient(kGlassShine, kGlass, 44, 72));
    boat.FillPolygon({{119, 30}, {233, 30}, {233, 38}, {125, 38}}, Solid(kNavy));  // hard top
    boat.ThickLine({166, 46}, {150, 70}, 4, Solid({210, 230, 250}));
}

void DrawRailing(Canvas& boat) {
    const Color steel{196, 204, 214};
    boat.ThickLine({16, 80}, {118, 80}, 3, Solid(steel));
    boat.ThickLine({236, 82}, {352, 84}, 3, Solid(steel));
    for (double x : {20.0, 55.0, 90.0, 262.0, 300.0, 344.0}) boat.ThickLine({x, 80}, {x, 95}, 3, Solid(steel));
}

void DrawSpeedHull(Canvas& boat) {
    const Polygon hull{{0, 36}, {297, 26}, {297, 69}, {64, 69}, {24, 56}};
    boat.FillPolygon(hull, VerticalGradient({236, 60, 56}, {140, 18, 24}, 26, 69));
    boat.FillPolygon({{8, 42}, {297, 37}, {297, 45}, {24, 50}}, Solid(kHullWhite));
    boat.FillPolygon({{40, 54}, {297, 50}, {297, 55}, {52, 58}}, Solid({250, 210, 60}));
    boat.FillPolygon({{0, 36}, {297, 26}, {297, 30}, {6, 39}}, Solid({90, 20, 24}));
}

void DrawSpeedTop(Canvas& boat) {
    boat.FillPolygon({{112, 30}, {140, 8}, {152, 8}, {146, 28}}, VerticalGradient(kGlassShine, kGlass, 8, 30));
    boat.FillCircle(184, 16, 11, VerticalGradient({255, 250, 240}, {200, 190, 170}, 5, 27));  // helmet
    boat.FillRect(176, 13, 186, 19, Solid(kGlass));                                            // visor
    boat.FillPolygon({{168, 26}, {204, 26}, {208, 34}, {164, 34}}, Solid({40, 50, 80}));         // shoulders
    boat.FillRect(270, 2, 297, 40, VerticalGradient({80, 84, 96}, {30, 32, 40}, 2, 40));         // outboard
    boat.FillRect(274, 6, 293, 14, Solid(kRacingRed));
}

}  // namespace

Canvas Sportboat() {
    Canvas boat(364, 192);
    DrawRailing(boat);
    DrawCabin(boat);
    DrawSportHull(boat);
    boat.Outline(kOutlineDark, 2);
    Random random(41);
    DrawFoam(boat, random, 40, 363, 191, 10);
    return boat;
}

Canvas Speedboat() {
    Canvas boat(298, 70);
    DrawSpeedTop(boat);
    DrawSpeedHull(boat);
    boat.Outline(kOutlineDark, 2);
    Random random(43);
    DrawFoam(boat, random, 50, 297, 69, 8);
    return boat;
}

}  // namespace art
