// The cursor's position, one truth for every backend: the backend reports
// where its events put the pointer, and carries out the moves asked of it
// (SetCursorPos, the pads' steps); the position the game reads is the one
// kept here. A recording sees every read, and a replay answers it.
#include "platform/cursor.h"

#include <optional>

#include "platform/common/pad_steps.h"
#include "platform/common/replay_hooks.h"
#include "platform/internal/backend.h"
#include "platform/internal/failure_switches.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/lasting.h"

namespace platform {
namespace {

// Unknown until a backend reports it, and again once its window went.
struct Pointer {
  std::optional<Point> position;
};

Pointer& State() { return Lasting<Pointer>(); }

}  // namespace

namespace input {

void ReportPointer(Point at, PointerReport report) {
  State().position = at;
  if (report == PointerReport::MovedByPlayer) NoteMouseMotion();
}

void LosePointer() { State().position.reset(); }

bool PointerPosition(Point& position) {
  if (!State().position) return false;
  position = *State().position;
  return true;
}

}  // namespace input

bool GetCursorPos(Point& position) {
  if (Refuses(failures::kFailCursorGet) || !input::PointerPosition(position)) return false;
  replay::PassCursor(position);
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  if (Refuses(failures::kFailCursorSet)) return false;
  const std::optional<Point> landed = backend::MovePointer(Point{x, y});
  if (!landed) return false;
  State().position = *landed;
  return true;
}

}  // namespace platform
