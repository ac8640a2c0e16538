#pragma once
#include <cstdint>
#include <span>

// Play: leaving with Escape, firing and reloading; one fixed 16 ms step of the
// targets and the player; and the scene, targets, score, gun and gauge.
void InGameInput(std::span<const uint8_t> keyboardState);
void InGameUpdate();
void RenderInGame();
