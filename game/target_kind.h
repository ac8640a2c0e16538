#pragma once
// What a target is. The letter L or R says which way it travels; the values
// 2 to 29 are no kinds, so the sky kinds and the water kinds stay apart.
#include <cstdint>

enum TargetKind : int32_t {
  LRaven = 0,
  RRaven = 1,
  LSportboat = 30,
  RSportboat = 31,
  LSpeedboat = 32,
  RSpeedboat = 33,
  LCanoeblue = 34,
  RCanoeblue = 35,
  LCanoered = 36,
  RCanoered = 37,
  Fish = 38,
};

// Tables indexed by kind value hold an entry for every value from 0 to 38.
inline constexpr int32_t kKindTableSize = Fish + 1;
