// The fish's leap: eight 200 × 120 frames, the bottom row being the waterline.
#include <cmath>

#include "pictures.h"
#include "random.h"

namespace art {
namespace {

constexpr int kFrameWidth = kFishSize.frameWidth;
constexpr int kFrameHeight = kFishSize.frameHeight;
// Derived from the strip's width, so the flight path, the splash frames and the strip's layout
// follow a change of kFishSize.
constexpr int kFrameCount = kFishSize.width / kFishSize.frameWidth;
constexpr Color kBack{40, 84, 70};
constexpr Color kFlank{150, 170, 150};
constexpr Color kBelly{236, 240, 232};
constexpr Color kStripe{214, 110, 110};
constexpr Color kFin{90, 110, 84};
constexpr Color kOutlineDark{14, 24, 22};

// Body axes: along points to the head, across to the back.
struct Pose {
  Point centre;
  Point along;
  Point across;
  Point At(double a, double b) const {
    return {centre.x + a * along.x + b * across.x, centre.y + a * along.y + b * across.y};
  }
  double AcrossOf(int x, int y) const {
    return (x + 0.5 - centre.x) * across.x + (y + 0.5 - centre.y) * across.y;
  }
};

Pose PoseAt(int index) {
  const double u = (index + 0.5) / kFrameCount;
  const Point centre{150 - 100 * u, 150 - 4 * 118 * u * (1 - u)};
  // The derivative of the centre with respect to u, so the head points along the flight; dx is
  // constant and never zero, which keeps the length above zero.
  const double dx = -100;
  const double dy = -4 * 118 * (1 - 2 * u);
  const double length = std::hypot(dx, dy);
  const Point along{dx / length, dy / length};
  const Point across{along.y, -along.x};
  const double up = across.y > 0 ? -1 : 1;  // the back faces the sky
  return {centre, along, {across.x * up, across.y * up}};
}

Shader BodyShade(const Pose& pose) {
  return [pose](int x, int y) {
    const double b = pose.AcrossOf(x, y) / 15.0;  // +1 at the back, -1 at the belly
    // The stripe covers b from -0.19 to 0.09, a little towards the belly; the two blends take over
    // on either side.
    if (std::fabs(b + 0.05) < 0.14) return kStripe;
    return b > 0 ? Mix(kFlank, kBack, b) : Mix(kFlank, kBelly, -b);
  };
}

void DrawFish(Canvas& frame, const Pose& pose) {
  Polygon body;
  for (int i = 0; i < 40; ++i) {
    const double t = 2 * 3.14159265358979 * i / 40;
    const double a = 44 * std::cos(t);
    // Narrows the rear half towards the tail, from 1.0 at the middle, where it meets the front
    // half without a step, to 0.55 at a = -44.
    const double taper = a < 0 ? 0.55 + 0.45 * (1 + a / 44) : 1.0;
    body.push_back(pose.At(a, 15 * std::sin(t) * taper));
  }
  // The tail and back fin come before the body, which covers their roots; the belly fin lies on
  // top.
  frame.FillPolygon({pose.At(-36, 0), pose.At(-62, 16), pose.At(-56, 0), pose.At(-62, -16)},
                    Solid(kFin));
  frame.FillPolygon({pose.At(-4, 12), pose.At(8, 24), pose.At(16, 12)}, Solid(kFin));
  frame.FillPolygon(body, BodyShade(pose));
  frame.FillPolygon({pose.At(-2, -12), pose.At(6, -20), pose.At(12, -10)}, Solid(kFin));
  const Point eye = pose.At(32, 4);
  frame.FillCircle(eye.x, eye.y, 3.5, Solid({250, 240, 200}));
  frame.FillCircle(eye.x, eye.y, 2, Solid({10, 10, 10}));
  frame.ThickLine(pose.At(26, -8), pose.At(24, 8), 2, Solid(Scale(kFlank, 0.7)));  // gill
}

void DrawSplash(Canvas& frame, Random& random, double x) {
  const double waterline = kFrameHeight - 1;
  frame.FillEllipse(x, waterline, 46, 6, Solid({200, 226, 240}));
  for (int i = 0; i < 14; ++i) {
    const double dx = random.Range(-40, 40);
    // Drops fly lower away from the middle: the factor falls from 1 at dx = 0 to 0.2 at 40.
    const double h = random.Range(6, 30) * (1 - std::fabs(dx) / 50);
    frame.FillCircle(x + dx, waterline - h, random.Range(2.5, 4.5), Solid({236, 246, 252}));
  }
}

Canvas Frame(int index, Random& random) {
  Canvas frame(kFrameWidth, kFrameHeight);
  DrawFish(frame, PoseAt(index));
  // Outlined before the splash, so that the water gets no dark rim.
  frame.Outline(kOutlineDark, 2);
  if (index <= 1) DrawSplash(frame, random, 150);
  if (index >= kFrameCount - 2) DrawSplash(frame, random, 50);
  return frame;
}

}  // namespace

Canvas FishStrip() {
  Canvas strip(kFrameWidth * kFrameCount, kFrameHeight);
  // One generator with a fixed seed serves the frames in turn, so drawing them in another order
  // would change the splashes.
  Random random(53);
  for (int i = 0; i < kFrameCount; ++i) strip.Blit(Frame(i, random), i * kFrameWidth, 0);
  return strip;
}

}  // namespace art
