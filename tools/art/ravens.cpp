// The raven's wing-beat cycle: eleven 24 × 24 frames, flying leftwards.
#include <cmath>
#include <numbers>

#include "pictures.h"

namespace art {
namespace {

constexpr int kFrameSize = kRavenSize.frameWidth;
constexpr int kFrameCount = kRavenSize.width / kRavenSize.frameWidth;
constexpr Color kFeather{28, 26, 36};
constexpr Color kSheen{70, 72, 96};
constexpr Color kWing{52, 52, 70};
constexpr Color kBeak{196, 160, 60};

// One broad wing from the shoulder; lift -1 is fully up, +1 fully down. Near the level
// position the wing points at the viewer and looks shorter.
void DrawWing(Canvas& frame, double lift, Color colour) {
  const double reach = 3.5 + 6.5 * std::fabs(lift);
  const double direction = lift < 0 ? -1 : 1;
  const double tipY = 13.5 + direction * reach;
  frame.FillPolygon({{8.5, 12.5},
                     {11, tipY - direction * 1.5},
                     {13.5, tipY},
                     {19, tipY + direction * 0.5},
                     {16.5, 14.5}},
                    Solid(colour));
}

void DrawBody(Canvas& frame, double bob) {
  frame.FillPolygon({{17, 13 + bob}, {23, 11 + bob}, {23, 17 + bob}}, Solid(kFeather));  // tail
  frame.FillEllipse(12, 14 + bob, 7.5, 3.2, VerticalGradient(kSheen, kFeather, 11 + bob, 16 + bob));
  frame.FillCircle(5, 12.5 + bob, 3.2, Solid(kFeather));
  frame.FillPolygon({{2.5, 11.5 + bob}, {-0.2, 13.2 + bob}, {2.5, 14.2 + bob}}, Solid(kBeak));
}

Canvas Frame(int index) {
  Canvas frame(kFrameSize, kFrameSize);
  const double phase = 2 * std::numbers::pi * index / kFrameCount;
  const double lift = -std::cos(phase);
  const double bob = 0.8 * std::sin(phase);
  DrawWing(frame, lift * 0.8, Scale(kFeather, 0.7));  // the far wing, half hidden
  DrawBody(frame, bob);
  DrawWing(frame, lift, kWing);
  return frame;
}

}  // namespace

Canvas RavenStrip() {
  Canvas strip(kFrameSize * kFrameCount, kFrameSize);
  for (int i = 0; i < kFrameCount; ++i) strip.Blit(Frame(i), i * kFrameSize, 0);
  return strip;
}

}  // namespace art
