#pragma once
// Water targets further down the screen are nearer: their sizes, speeds and
// hit boxes grow with the depth percentage of their lane.
#include <cstdint>

inline constexpr int32_t kHorizonY = 130;
inline constexpr int32_t kDepthSpan = 400;
inline constexpr int32_t kPercent = 100;

// (laneY - 130) x 100 / 400 in 32-bit arithmetic, truncating toward zero:
// 60 on lane 370, 100 on lane 530, 109 on lane 569, -7 on lane 100.
constexpr int32_t DepthPercentage(int32_t laneY) {
  return (laneY - kHorizonY) * kPercent / kDepthSpan;
}

// n scaled to the depth: multiplied first, then divided truncating.
constexpr int32_t ScaleToDepth(int32_t n, int32_t depthPercentage) {
  return n * depthPercentage / kPercent;
}
