// The raven's wing-beat cycle: eleven 24 × 24 frames, flying leftwards.
#include <cmath>
#include <numbers>

#include "pictures.h"

namespace art {
namespace {

constexpr int kFrameSize = 24;
constexpr int kFrameCount = 11;
constexpr Color kFeather{28, 26, 36};
constexpr Color kSheen{70, 72, 96};
constexpr Color kBeak{196, 160, 60};

// One wing from the shoulder; lift -1 is fully up, +1 fully down.
void DrawWing(Canvas& frame, double lift, double spanScale, Color colour) {
    const Point shoulder{12.5, 13};
    const double tipY = shoulder.y + lift * 9.5;
    const double tipX = shoulder.x + 6.5 * spanScale;
    frame.FillPolygon({{shoulder.x - 3.5, shoulder.y - 0.5}, {tipX - 3, (shoulder.y + tipY) / 2 - 0.8},
                       {tipX, tipY}, {tipX - 1.5, tipY + 2.5}, {shoulder.x + 3.5, shoulder.y + 2.5}},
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
    DrawWing(frame, lift * 0.9, 0.8, Scale(kFeather, 0.8));  // far wing, a little behind
    DrawBody(frame, bob);
    DrawWing(frame, lift, 1.0, kSheen);
    return frame;
}

}  // namespace

Canvas RavenStrip() {
    Canvas strip(kFrameSize * kFrameCount, kFrameSize);
    for (int i = 0; i < kFrameCount; ++i) strip.Blit(Frame(i), i * kFrameSize, 0);
    return strip;
}

}  // namespace art
