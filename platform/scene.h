#pragma once
// The scene: the one picture size the display offers and the game draws,
// shared by the game, the platform and the art generator.
#include <cstdint>

namespace platform {

inline constexpr int32_t kSceneWidth = 1024;
inline constexpr int32_t kSceneHeight = 768;

}  // namespace platform
