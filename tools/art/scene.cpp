// The play scene: sky, far shore, the lake and the near bank where the gun stands.
#include <cmath>

#include "pictures.h"
#include "random.h"
#include "scene_layout.h"

namespace art {
namespace {

constexpr Color kSkyTop{58, 112, 188};
constexpr Color kSkyHorizon{206, 226, 238};
constexpr Color kMountain{128, 150, 184};
constexpr Color kHillFar{78, 122, 96};
constexpr Color kHillNear{44, 92, 60};
constexpr Color kWaterFar{150, 190, 212};
constexpr Color kWaterNear{24, 78, 118};
constexpr Color kGrassLight{96, 140, 58};
constexpr Color kGrassDark{52, 84, 36};

// A ridge line made of a few sine waves, the same on every run.
double Ridge(double x, double base, double height, double phase) {
  // The sine weights add up to 0.45, so the bracket stays between 0.1 and 1 and the line between
  // base - height and base - 0.1 * height. The mountains, with base 252 and height 70, keep to
  // rows 182 to 245.
  return base -
         height * (0.55 + 0.25 * std::sin(x / 97.0 + phase) +
                   0.15 * std::sin(x / 41.0 + 2 * phase) + 0.05 * std::sin(x / 13.0 + 3 * phase));
}

void DrawSky(Canvas& canvas) {
  canvas.FillRect(0, 0, kScreenWidth - 1, kWaterTop,
                  VerticalGradient(kSkyTop, kSkyHorizon, 0, kWaterTop));
}

// Each puff is a grey-blue ellipse with a smaller white one slightly higher, which leaves a shaded
// underside. A puff draws three random numbers from the shared generator, so changing the puff
// count also reshapes the clouds that follow.
void DrawCloud(Canvas& canvas, Random& random, double cx, double cy, double size) {
  for (int puff = 0; puff < 7; ++puff) {
    const double px = cx + random.Range(-1.6, 1.6) * size;
    const double py = cy + random.Range(-0.3, 0.3) * size;
    const double r = size * random.Range(0.5, 0.9);
    canvas.FillEllipse(px, py + r * 0.15, r, r * 0.55, Solid({196, 210, 228}));
    canvas.FillEllipse(px, py, r * 0.9, r * 0.5,
                       VerticalGradient({255, 255, 255}, {222, 232, 244}, py - r / 2, py + r / 2));
  }
}

void DrawClouds(Canvas& canvas) {
  // Clouds, trees, water, bank and reeds each seed their own generator, so adding draws to one
  // layer leaves the others as they were.
  Random random(7);
  const Point centres[] = {{120, 60}, {380, 120}, {640, 50}, {880, 150}, {250, 200}, {760, 220}};
  for (const Point& centre : centres)
    DrawCloud(canvas, random, centre.x, centre.y, random.Range(22, 38));
}

void FillRidge(Canvas& canvas, double base, double height, double phase, Color colour,
               double shade) {
  // The outline starts and ends one row below the waterline, so no gap opens between ridge and
  // shore.
  Polygon ridge{{0, kWaterTop + 1.0}};
  for (int x = 0; x <= kScreenWidth; x += 8)
    ridge.push_back({double(x), Ridge(x, base, height, phase)});
  ridge.push_back({double(kScreenWidth), kWaterTop + 1.0});
  // The gradient starts at the highest row the ridge can reach, not at its actual peak.
  canvas.FillPolygon(ridge,
                     VerticalGradient(colour, Scale(colour, shade), base - height, kWaterTop));
}

void DrawTrees(Canvas& canvas, Random& random) {
  for (int i = 0; i < 70; ++i) {
    const double x = random.Range(0, kScreenWidth);
    const double baseY = kWaterTop - random.Range(0, 10);
    const double h = random.Range(18, 34);
    const Color leaf = Mix(kHillNear, {20, 60, 40}, random.Unit());
    canvas.FillPolygon({{x, baseY - h}, {x + h * 0.3, baseY}, {x - h * 0.3, baseY}},
                       VerticalGradient(Scale(leaf, 1.3), leaf, baseY - h, baseY));
  }
}

// Painted from far to near: mountains, hills, trees, then the strip of shore, which covers the
// lower edges of all three.
void DrawShore(Canvas& canvas) {
  FillRidge(canvas, kWaterTop - 40, 70, 0.7, kMountain, 1.1);
  FillRidge(canvas, kWaterTop - 10, 45, 2.1, kHillFar, 0.8);
  Random random(11);
  DrawTrees(canvas, random);
  canvas.FillRect(0, kWaterTop - 3, kScreenWidth - 1, kWaterTop, Solid({200, 190, 150}));
}

void DrawWater(Canvas& canvas) {
  canvas.FillRect(0, kWaterTop + 1, kScreenWidth - 1, kBankTop,
                  VerticalGradient(kWaterFar, kWaterNear, kWaterTop, kBankTop));
  Random random(23);
  for (int i = 0; i < 900; ++i) {
    const double depth = random.Unit();
    // Squaring depth crowds the ripples towards the far shore, as perspective would. A depth of
    // 0.5 gives row 296 + 71 = 367, well above the middle of the lake, with a thickness of 2;
    // close to 1 it gives row 579 and a thickness of 3.
    const int y = kWaterTop + 4 + static_cast<int>(depth * depth * (kBankTop - kWaterTop - 4));
    const int length = 6 + static_cast<int>(depth * 40 * random.Unit());
    const int x = random.Below(kScreenWidth);
    const int thickness = 1 + static_cast<int>(depth * 2.5);
    // The tint starts from what is already on the canvas, so the gradient must be painted first,
    // and a ripple crossing an earlier one builds on its colour. The left end decides the colour
    // for the full length.
    const Color base = canvas.Get(x, y);
    const Color ripple =
        random.Below(3) == 0 ? Scale(base, 0.82) : Mix(base, {235, 245, 250}, 0.35);
    canvas.FillRect(x, y, x + length, y + thickness - 1, Solid(ripple));
  }
}

void DrawBank(Canvas& canvas) {
  Polygon bank{{0, kScreenHeight}, {0, kBankTop + 6.0}};
  for (int x = 0; x <= kScreenWidth; x += 16)
    bank.push_back({double(x), kBankTop + 4 * std::sin(x / 53.0)});
  bank.push_back({double(kScreenWidth), kScreenHeight});
  canvas.FillPolygon(bank, VerticalGradient(kGrassLight, kGrassDark, kBankTop, kScreenHeight));
  Random random(31);
  for (int i = 0; i < 260; ++i) {
    // The root lies at least four rows below the bank's nominal top, and the blade rises 8 to 26
    // rows from it, so some blades stand out against the water.
    const double x = random.Range(0, kScreenWidth);
    const double y = random.Range(kBankTop + 4, kScreenHeight);
    const double h = random.Range(8, 26);
    const Color blade = Mix({70, 120, 44}, {150, 190, 80}, random.Unit());
    canvas.ThickLine({x, y}, {x + random.Range(-6, 6), y - h}, 2.5, Solid(blade));
  }
}

void DrawReeds(Canvas& canvas) {
  Random random(37);
  for (int i = 0; i < 40; ++i) {
    const double x = random.Range(0, kScreenWidth);
    const double h = random.Range(30, 70);
    const double bend = random.Range(-8, 8);
    // The foot is set eight rows into the bank, so the stalk grows out of the grass.
    const Point foot{x, kBankTop + 8.0};
    const Point tip{x + bend, foot.y - h};
    canvas.ThickLine(foot, tip, 3, Solid({88, 110, 48}));
    // Centred 8 below the tip with a half-height of 9, the seed head covers the stalk's upper end.
    canvas.FillEllipse(tip.x, tip.y + 8, 3.5, 9, Solid({110, 72, 40}));
  }
}

}  // namespace

// Each layer paints over the one before, so the order runs from far to near. DrawWater also reads
// pixels back, and the reeds must follow the bank they stand in.
Canvas PlayScene() {
  Canvas canvas(kScreenWidth, kScreenHeight, kSkyTop);
  DrawSky(canvas);
  DrawClouds(canvas);
  DrawShore(canvas);
  DrawWater(canvas);
  DrawBank(canvas);
  DrawReeds(canvas);
  return canvas;
}

}  // namespace art
