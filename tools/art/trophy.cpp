// The highscore screen's golden cup.
#include <cmath>

#include "ui.h"

namespace art {
namespace {

constexpr Color kGoldLight{255, 236, 150};
constexpr Color kGold{224, 170, 48};
constexpr Color kGoldDark{120, 76, 20};
constexpr Color kPlinth{70, 44, 30};

// Lit from the upper left: bright near the left third, dark at the rims.
Shader Metal(double left, double right, Color light, Color mid, Color dark) {
  // The shader keeps copies of the values, so it stays valid after this call. Shine is 1 at t =
  // 0.35, about 0.46 at the left edge and 0 at the right; the blends meet in the mid colour at
  // 0.6, so the lighter part runs from about t = 0.09 to 0.61.
  return [=](int x, int) {
    const double t = (x - left) / (right - left);
    const double shine = 1.0 - std::fabs(t - 0.35) / 0.65;
    return shine > 0.6 ? Mix(mid, light, (shine - 0.6) / 0.4) : Mix(dark, mid, shine / 0.6);
  };
}

void DrawHandles(Canvas& canvas, double cx, double top) {
  for (int side : {-1, 1}) {
    const double hx = cx + side * 112;
    canvas.FillEllipse(hx, top + 60, 42, 52, Solid(kGoldDark));
    canvas.FillEllipse(hx, top + 60, 32, 42, Solid(kGold));
    // Marks the hole for DrawTrophy, which looks for exactly this colour; change both together,
    // and give no other part of the handles the same one.
    canvas.FillEllipse(hx, top + 60, 20, 30, Solid({30, 30, 30}));
  }
}

}  // namespace

void DrawTrophy(Canvas& canvas, int centreX, int centreY, const std::string& plate) {
  const double cx = centreX;
  const double top = centreY - 150;
  // A canvas of its own confines the hole clearing and the outline to the cup, and its equal size
  // lets both share coordinates.
  Canvas cup(canvas.Width(), canvas.Height());
  DrawHandles(cup, cx, top);
  // Clear the handles' holes back to transparent so the backdrop shows through.
  for (int y = 0; y < cup.Height(); ++y)
    for (int x = 0; x < cup.Width(); ++x)
      if (cup.Get(x, y) == Color{30, 30, 30}) cup.Set(x, y, kKey);
  // Follows the clearing, so no shade of the metal can be mistaken for a hole, and covers the
  // inner sides of the handles.
  const Polygon bowl{{cx - 110, top},      {cx + 110, top},      {cx + 100, top + 70},
                     {cx + 60, top + 140}, {cx + 18, top + 165}, {cx - 18, top + 165},
                     {cx - 60, top + 140}, {cx - 100, top + 70}};
  cup.FillPolygon(bowl, Metal(cx - 110, cx + 110, kGoldLight, kGold, kGoldDark));
  cup.FillEllipse(cx, top, 110, 16, Solid(kGoldDark));
  // Sitting 2 rows lower and smaller, it leaves a rim 7 rows thick at the back and 3 at the front.
  cup.FillEllipse(cx, top + 2, 100, 11, Solid({150, 100, 30}));
  // Starts 5 rows above the bowl's lower end, so no gap shows between them.
  cup.FillPolygon(
      {{cx - 16, top + 160}, {cx + 16, top + 160}, {cx + 24, top + 215}, {cx - 24, top + 215}},
      Metal(cx - 24, cx + 24, kGoldLight, kGold, kGoldDark));
  cup.FillPolygon(
      {{cx - 70, top + 215}, {cx + 70, top + 215}, {cx + 60, top + 235}, {cx - 60, top + 235}},
      Metal(cx - 70, cx + 70, kGoldLight, kGold, kGoldDark));
  cup.FillRect(static_cast<int>(cx - 95), static_cast<int>(top + 235), static_cast<int>(cx + 95),
               static_cast<int>(top + 290),
               Metal(cx - 95, cx + 95, {140, 96, 70}, kPlinth, {36, 22, 14}));
  cup.FillRect(static_cast<int>(cx - 60), static_cast<int>(top + 250), static_cast<int>(cx + 60),
               static_cast<int>(top + 276), Metal(cx - 60, cx + 60, kGoldLight, kGold, kGoldDark));
  // Waits until every piece is in place, so the line follows the whole silhouette and not the
  // joints.
  cup.Outline({24, 14, 6}, 3);
  canvas.Blit(cup, 0, 0);
  TextStyle style = LabelStyle(3);
  style.top = {60, 36, 10};
  style.bottom = {40, 24, 8};
  style.outline = {255, 236, 150};
  style.outlineWidth = 1;
  style.shadowOffset = 0;
  // Row 263 is the middle of the golden plate, which spans rows 250 to 276 below top.
  DrawTextCentred(canvas, plate, centreX, static_cast<int>(top + 263), style);
}

}  // namespace art
