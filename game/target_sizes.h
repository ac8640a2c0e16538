#pragma once
// The size of each target's bitmap (its animation frames side by side) and of
// one frame, shared by the game and the art generator that draws them.
#include <cstdint>

struct TargetSize {
  int32_t width;
  int32_t height;
  int32_t frameWidth;
  int32_t frameHeight;
};

inline constexpr TargetSize kRavenSize{264, 24, 24, 24};
inline constexpr TargetSize kSportboatSize{364, 192, 364, 192};
inline constexpr TargetSize kSpeedboatSize{298, 70, 298, 70};
inline constexpr TargetSize kCanoeSize{372, 84, 186, 84};
inline constexpr TargetSize kFishSize{1600, 120, 200, 120};
