// The cursor's position, read and set the same way on every backend: the
// backend reports where its pointer is and carries out the moves asked of
// it; a recording sees every read, and a replay answers it.
#include "platform/cursor.h"

#include "platform/common/replay_hooks.h"
#include "platform/internal/backend.h"

namespace platform {

bool GetCursorPos(Point& position) {
  if (!backend::PointerPosition(position)) return false;
  replay::PassCursor(position);
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) { return backend::MovePointer(Point{x, y}); }

}  // namespace platform
