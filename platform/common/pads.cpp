// Game controllers turned into mouse and keyboard input (pad_feed.h): the
// buttons become mouse-button events and the Escape key of the input feed,
// the sticks and the d-pad move the cursor once a frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/common/pad_steps.h"
#include "platform/cursor.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/lasting.h"
#include "platform/internal/pad_feed.h"
#include "platform/replay.h"
#include "platform/scene.h"

namespace platform::input {
namespace {

// What a pad can hold: its buttons, then its two triggers as buttons.
constexpr int kLeftTriggerControl = kPadButtonCount;
constexpr int kRightTriggerControl = kPadButtonCount + 1;
constexpr int kControlCount = kPadButtonCount + 2;
using Controls = std::array<bool, kControlCount>;

constexpr int Control(PadButton button) { return static_cast<int>(button); }

// What the controls stand for.
enum class Action { Fire, Reload, Leave };
constexpr int kActionCount = 3;

struct Pad {
  std::array<float, kPadAxisCount> axes = {};
  Controls held = {};
  // Held through a take-away: reads as released until let go.
  Controls ignored = {};
  std::array<int, 4> dpadHeldFrames = {};
  bool steeringSuspended = false;
};

struct Pads {
  std::map<PadId, Pad> pads;
  std::array<bool, kActionCount> posted = {};
  // D-pad presses not yet stepped, and the sticks' fractions of a pixel.
  int32_t pendingX = 0, pendingY = 0;
  float remainderX = 0, remainderY = 0;
};

Pads& State() { return Lasting<Pads>(); }

bool Effective(const Pad& pad, int control) { return pad.held[control] && !pad.ignored[control]; }

bool ActionHeld(const Pad& pad, Action action) {
  switch (action) {
    case Action::Fire:
      return Effective(pad, Control(PadButton::A)) || Effective(pad, kRightTriggerControl);
    case Action::Reload:
      return Effective(pad, Control(PadButton::X)) || Effective(pad, Control(PadButton::B)) ||
             Effective(pad, kLeftTriggerControl);
    case Action::Leave:
      return Effective(pad, Control(PadButton::Start)) || Effective(pad, Control(PadButton::Back));
  }
  return false;
}

void Post(Action action, bool down) {
  switch (action) {
    case Action::Fire:
      PostMouseEvent(kMouseOffsetButton0, down ? kPressedBit : 0, InputSource::Pads);
      break;
    case Action::Reload:
      PostMouseEvent(kMouseOffsetButton1, down ? kPressedBit : 0, InputSource::Pads);
      break;
    case Action::Leave: SetKey(kKeyEscape, down, InputSource::Pads); break;
  }
}

// Every pad together holds an action while any one of them holds it; only
// a change reaches the feed, so one pad's release keeps another's press.
void PostChangedActions() {
  Pads& state = State();
  for (int index = 0; index < kActionCount; ++index) {
    const auto action = static_cast<Action>(index);
    const bool held = std::any_of(state.pads.begin(), state.pads.end(), [&](const auto& entry) {
      return ActionHeld(entry.second, action);
    });
    if (held == state.posted[index]) continue;
    state.posted[index] = held;
    Post(action, held);
  }
}

// The d-pad's direction of a control, or none.
struct Direction {
  int index;  // into dpadHeldFrames, -1 for none
  int32_t dx, dy;
};
Direction DirectionOf(int control) {
  switch (static_cast<PadButton>(control)) {
    case PadButton::DpadUp: return {0, 0, -1};
    case PadButton::DpadDown: return {1, 0, 1};
    case PadButton::DpadLeft: return {2, -1, 0};
    case PadButton::DpadRight: return {3, 1, 0};
    default: return {-1, 0, 0};
  }
}

void StepDirection(const Direction& direction) {
  State().pendingX += direction.dx * kDpadStep;
  State().pendingY += direction.dy * kDpadStep;
}

// A control going down or up; away from the window a press is not the game's.
void SetControl(Pad& pad, int control, bool down) {
  if (pad.held[control] == down) return;
  pad.held[control] = down;
  if (!down) pad.ignored[control] = false;
  if (down && !WindowFocused()) pad.ignored[control] = true;
  const Direction direction = DirectionOf(control);
  if (direction.index >= 0 && Effective(pad, control)) StepDirection(direction);
  if (direction.index >= 0) pad.dpadHeldFrames[direction.index] = 0;
  PostChangedActions();
}

Pad& PadOf(PadId id) { return State().pads[id]; }

bool TriggerDown(bool wasDown, float value) {
  return wasDown ? value >= kTriggerReleased : value > kTriggerPressed;
}

// The travel past the dead zone, 0 to 1, squared: fine aim near the centre.
float Response(float travel) {
  if (travel <= kStickDeadZone) return 0;
  const float beyond = (std::min(travel, 1.0f) - kStickDeadZone) / (1 - kStickDeadZone);
  return kStickFullTilt * beyond * beyond;
}

struct Motion {
  float x = 0, y = 0;
};

// The stick pushed further steers; the other rests or follows.
Motion StickMotion(const Pad& pad) {
  const auto& a = pad.axes;
  const float left = std::hypot(a[int(PadAxis::LeftX)], a[int(PadAxis::LeftY)]);
  const float right = std::hypot(a[int(PadAxis::RightX)], a[int(PadAxis::RightY)]);
  const bool useLeft = left >= right;
  const float travel = useLeft ? left : right;
  const float speed = Response(travel);
  if (speed == 0) return {};
  const float x = useLeft ? a[int(PadAxis::LeftX)] : a[int(PadAxis::RightX)];
  const float y = useLeft ? a[int(PadAxis::LeftY)] : a[int(PadAxis::RightY)];
  return {x / travel * speed, y / travel * speed};
}

Motion SticksMotion() {
  Motion total;
  for (auto& [id, pad] : State().pads) {
    const Motion motion = StickMotion(pad);
    const bool resting = motion.x == 0 && motion.y == 0;
    if (resting) pad.steeringSuspended = false;
    if (resting || pad.steeringSuspended) continue;
    total.x += motion.x;
    total.y += motion.y;
  }
  return total;
}

// A d-pad direction held past the delay steps once a frame.
void RepeatHeldDirections() {
  for (auto& [id, pad] : State().pads) {
    for (int control = Control(PadButton::DpadUp); control <= Control(PadButton::DpadRight);
         ++control) {
      const Direction direction = DirectionOf(control);
      if (!Effective(pad, control)) continue;
      if (++pad.dpadHeldFrames[direction.index] > kDpadRepeatDelay) StepDirection(direction);
    }
  }
}

// Whole pixels move now; the fractions wait for the next frame.
Point TakeWholePixels(const Motion& sticks) {
  Pads& state = State();
  if (sticks.x == 0 && sticks.y == 0) state.remainderX = state.remainderY = 0;
  const float x = state.remainderX + sticks.x;
  const float y = state.remainderY + sticks.y;
  const Point whole{static_cast<int32_t>(std::trunc(x)) + state.pendingX,
                    static_cast<int32_t>(std::trunc(y)) + state.pendingY};
  state.remainderX = x - std::trunc(x);
  state.remainderY = y - std::trunc(y);
  state.pendingX = state.pendingY = 0;
  return whole;
}

// A cursor already at the edge it is pushed against stays unmoved.
void MoveCursorWithin(Point by) {
  Point position;
  if ((by.x == 0 && by.y == 0) || !PointerPosition(position)) return;
  const Point to{std::clamp(position.x + by.x, 0, kSceneWidth - 1),
                 std::clamp(position.y + by.y, 0, kSceneHeight - 1)};
  if (to.x != position.x || to.y != position.y) SetCursorPos(to.x, to.y);
}

}  // namespace

void ConnectPad(PadId pad) { PadOf(pad); }

void DisconnectPad(PadId pad) {
  State().pads.erase(pad);
  PostChangedActions();
}

int ConnectedPads() { return static_cast<int>(State().pads.size()); }

void SetPadAxis(PadId id, PadAxis axis, float value) {
  Pad& pad = PadOf(id);
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  if (std::isnan(value)) value = 0;  // a page's pad may report anything
  value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  pad.axes[static_cast<int>(axis)] = value;
  if (!trigger) return;
  const int control = axis == PadAxis::LeftTrigger ? kLeftTriggerControl : kRightTriggerControl;
  SetControl(pad, control, TriggerDown(pad.held[control], value));
}

void SetPadButton(PadId id, PadButton button, bool down) {
  SetControl(PadOf(id), Control(button), down);
}

void StepPads() {
  if (!WindowFocused() || replay::Replaying()) {
    State().pendingX = State().pendingY = 0;
    return;
  }
  RepeatHeldDirections();
  MoveCursorWithin(TakeWholePixels(SticksMotion()));
}

void NoteMouseMotion() {
  for (auto& [id, pad] : State().pads) {
    const Motion motion = StickMotion(pad);
    if (motion.x != 0 || motion.y != 0) pad.steeringSuspended = true;
  }
  State().remainderX = State().remainderY = 0;
}

void TakePadsAway() {
  Pads& state = State();
  for (auto& [id, pad] : state.pads) pad.ignored = pad.held;
  state.posted = {};
  state.pendingX = state.pendingY = 0;
}

void ResetPads() { State() = Pads{}; }

}  // namespace platform::input
