// Placeholder until the input service lands: no input, default cursor.
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

void HandleInputEvent(const SDL_Event&) {}
void ApplyClassCursor(CursorHandle) {}
void OnWindowSizeChanged() {}

}  // namespace platform::sdl

#include "platform/cursor.h"

namespace platform {

bool GetCursorPos(Point& position) {
  position = Point{};
  return false;
}
bool SetCursorPos(int32_t, int32_t) { return false; }

}  // namespace platform
