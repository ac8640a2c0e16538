#pragma once
// The pieces of the SDL input service (sdl_input.cpp) that are worth testing
// on their own, under SDL's dummy video driver.
#include <SDL.h>

#include <cstdint>

#include "platform/cursor.h"
#include "platform/internal/cursor_image.h"

namespace platform::sdl {

// The scene pixel under the middle of a window pixel, through the renderer's
// letterbox; outside 0..1023 x 0..767 over the border.
Point WindowToScene(SDL_Renderer* renderer, int windowX, int windowY);
// The window pixel under the middle of a scene pixel.
Point SceneToWindow(SDL_Renderer* renderer, int32_t sceneX, int32_t sceneY);

// Window pixels per scene pixel, rounded and at least 1, lowered so that the
// cursor's larger side stays within kMaxScaledCursorSide (unless it is larger
// than that already).
constexpr int kMaxScaledCursorSide = 128;
int CursorScale(SDL_Renderer* renderer, const CursorObject& cursor);

// The key code (input.h) of an SDL scancode; 0 for a key the game has no
// code for.
uint8_t KeyCodeOf(SDL_Scancode scancode);

}  // namespace platform::sdl
