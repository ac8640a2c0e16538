// Headless input: a scripted cursor, keys, buttons and focus.
#include <optional>
#include <vector>

#include "platform/cursor.h"
#include "platform/headless/headless_internal.h"
#include "platform/headless/input_control.h"
#include "platform/internal/backend.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/lasting.h"

namespace platform::headless {
namespace {

// Turns scripted calls into the reports a real backend would make: buttons and wheel become mouse
// events, while keys, focus and pointer moves go straight to the input feed. The feed keeps the
// pointer's position; the only state held here is the list of positions passed to MovePointer.
// Static initialisers register the reset and place the pointer before any script runs.
constexpr uint32_t kPressedData = kPressedBit;
constexpr uint32_t kReleasedData = 0;
// 0x80 | 0x40 = 0xC0: still down, but not a new press.
constexpr uint32_t kHeldOnData = kPressedBit | kHeldOnBit;

// Every position the game set; where the pointer is, the common part keeps.
struct CursorState {
  std::vector<Point> sets;
};

CursorState& Cursor() { return Lasting<CursorState>(); }

void PlacePointerAtStart() { input::ReportPointer(kStartCursor, input::PointerReport::Placed); }

[[maybe_unused]] const bool registered = RegisterReset([] {
  Cursor() = CursorState{};
  input::ResetFeed();
  // Comes after the feed's reset, so the start position is the last thing reported.
  PlacePointerAtStart();
});
// The comma expression gives the void call a value, so that it can run as an initialiser.
[[maybe_unused]] const bool placed = (PlacePointerAtStart(), true);

// Button 2 gives 12 + 2 = 14, kMouseOffsetButton2; callers keep to 0 to 2.
uint32_t ButtonOffset(int button) { return kMouseOffsetButton0 + static_cast<uint32_t>(button); }

}  // namespace

void PressButton(int button) { input::PostMouseEvent(ButtonOffset(button), kPressedData); }
void ReleaseButton(int button) { input::PostMouseEvent(ButtonOffset(button), kReleasedData); }
void HoldButtonOn(int button) { input::PostMouseEvent(ButtonOffset(button), kHeldOnData); }
void TurnWheel(int32_t delta) {
  // A turn of -120 travels as 0xFFFFFF88; cast back to int32_t to get the sign.
  input::PostMouseEvent(kMouseOffsetWheel, static_cast<uint32_t>(delta));
}
void PressKey(uint8_t code) { input::SetKey(code, true); }
void ReleaseKey(uint8_t code) { input::SetKey(code, false); }
void MoveCursor(int32_t x, int32_t y) {
  input::ReportPointer(Point{x, y}, input::PointerReport::MovedByPlayer);
}
void LoseFocus() { input::SetWindowFocus(false); }
void GainFocus() { input::SetWindowFocus(true); }

Point CursorPosition() {
  Point position;
  input::PointerPosition(position);
  return position;
}
// Refers to the live list: later moves extend it and a reset empties it.
const std::vector<Point>& CursorSets() { return Cursor().sets; }
int AcquireCalls(DeviceId id) { return input::AcquireCalls(id); }

}  // namespace platform::headless

namespace platform {

// No pointer to move: the position is the common part's.
std::optional<Point> backend::MovePointer(Point to) {
  // MoveCursor does not pass through here, so scripted moves stay out of the list.
  headless::Cursor().sets.push_back(to);
  return to;
}

}  // namespace platform
