// Headless input: a scripted cursor, keys, buttons and focus.
#include <vector>

#include "platform/cursor.h"
#include "platform/headless/headless_internal.h"
#include "platform/headless/input_control.h"
#include "platform/internal/backend.h"
#include "platform/internal/failure_switches.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/lasting.h"
#include "platform/internal/pad_feed.h"

namespace platform::headless {
namespace {

constexpr uint32_t kPressedData = kPressedBit;
constexpr uint32_t kReleasedData = 0;

struct CursorState {
  Point position = kStartCursor;
  std::vector<Point> sets;
};

CursorState& Cursor() { return Lasting<CursorState>(); }

[[maybe_unused]] const bool registered = RegisterReset([] {
  Cursor() = CursorState{};
  input::ResetFeed();
});

uint32_t ButtonOffset(int button) { return kMouseOffsetButton0 + static_cast<uint32_t>(button); }

}  // namespace

void PressButton(int button) { input::PostMouseEvent(ButtonOffset(button), kPressedData); }
void ReleaseButton(int button) { input::PostMouseEvent(ButtonOffset(button), kReleasedData); }
void TurnWheel(int32_t delta) {
  input::PostMouseEvent(kMouseOffsetWheel, static_cast<uint32_t>(delta));
}
void PressKey(uint8_t code) { input::SetKey(code, true); }
void ReleaseKey(uint8_t code) { input::SetKey(code, false); }
void MoveCursor(int32_t x, int32_t y) {
  Cursor().position = Point{x, y};
  input::NoteMouseMotion();
}
void LoseFocus() { input::SetWindowFocus(false); }
void GainFocus() { input::SetWindowFocus(true); }

Point CursorPosition() { return Cursor().position; }
const std::vector<Point>& CursorSets() { return Cursor().sets; }
int AcquireCalls(DeviceId id) { return input::AcquireCalls(id); }

}  // namespace platform::headless

namespace platform {

bool backend::PointerPosition(Point& position) {
  if (Refuses(headless::kFailCursorGet)) return false;
  position = headless::Cursor().position;
  return true;
}

bool backend::MovePointer(Point to) {
  if (Refuses(headless::kFailCursorSet)) return false;
  headless::Cursor().position = to;
  headless::Cursor().sets.push_back(to);
  return true;
}

}  // namespace platform
