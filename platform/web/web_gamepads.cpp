// The browser's gamepads (the Gamepad API's standard mapping) as the input
// feed's pads. The page only answers when asked: each pump reads every pad
// and reports what changed since the last read, from the first pad the
// browser shows (its gamepadconnected event) until a read finds none left.
// Without a pad, as for most players, nothing is read.
#include <emscripten.h>

#include <array>
#include <optional>

#include "platform/internal/lasting.h"
#include "platform/internal/pad_feed.h"
#include "platform/web/web_internal.h"

namespace platform::web {
namespace {

constexpr int kMaxPads = 4;
constexpr int kStickAxes = 4;
constexpr int kStandardButtons = 17;
constexpr int kLeftTriggerButton = 6;
constexpr int kRightTriggerButton = 7;
// One pad's read: present (1 or 0), the four stick axes, every button's value.
constexpr int kFirstAxis = 1;
constexpr int kFirstButton = kFirstAxis + kStickAxes;
constexpr int kReadLength = kFirstButton + kStandardButtons;
using PadRead = std::array<float, kReadLength>;
using PadReads = std::array<PadRead, kMaxPads>;
static_assert(sizeof(PadReads) == sizeof(float) * kMaxPads * kReadLength, "one block for the page");

}  // namespace
}  // namespace platform::web

// Fills `length` floats per slot for `slots` slots. A pad of another mapping
// reads as absent: its buttons could be anything. A trigger gives its travel,
// every other button 1 while pressed.
// clang-format off
EM_JS(void, ZozezReadGamepads, (float* reads, int slots, int length, int leftTrigger,
                                int rightTrigger), {
  const pads = navigator.getGamepads ? navigator.getGamepads() : [];
  for (let slot = 0; slot < slots; ++slot) {
    const base = (reads >> 2) + slot * length;
    const pad = pads[slot];
    const usable = pad && pad.connected && pad.mapping === 'standard';
    HEAPF32.fill(0, base, base + length);
    if (!usable) continue;
    HEAPF32[base] = 1;
    for (let axis = 0; axis < 4; ++axis) HEAPF32[base + 1 + axis] = pad.axes[axis] || 0;
    for (let index = 0; index < length - 5; ++index) {
      const button = pad.buttons[index];
      if (!button) continue;
      const trigger = index === leftTrigger || index === rightTrigger;
      HEAPF32[base + 5 + index] = trigger ? button.value : (button.pressed ? 1 : 0);
    }
  }
});

// The browser shows a pad (or takes one away): the pads are read again. One
// shown already, before the page listened, counts as well.
EM_JS(void, ZozezWatchGamepads, (), {
  const changed = () => Module['_ZozezGamepadsChanged']();
  window.addEventListener('gamepadconnected', changed);
  window.addEventListener('gamepaddisconnected', changed);
  const pads = navigator.getGamepads ? navigator.getGamepads() : [];
  if (Array.prototype.some.call(pads, (pad) => pad)) changed();
});
// clang-format on

namespace platform::web {
namespace {

std::optional<input::PadButton> ButtonOf(int index) {
  using input::PadButton;
  switch (index) {
    case 0: return PadButton::A;
    case 1: return PadButton::B;
    case 2: return PadButton::X;
    case 3: return PadButton::Y;
    case 8: return PadButton::Back;
    case 9: return PadButton::Start;
    case 12: return PadButton::DpadUp;
    case 13: return PadButton::DpadDown;
    case 14: return PadButton::DpadLeft;
    case 15: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

constexpr input::PadAxis kStickAxisOf[kStickAxes] = {
    input::PadAxis::LeftX, input::PadAxis::LeftY, input::PadAxis::RightX, input::PadAxis::RightY};

struct Gamepads {
  PadReads last = {};
  bool watching = false;
  bool readsWanted = false;  // a pad came or went since a read found none
};
Gamepads& Known() { return Lasting<Gamepads>(); }

void ReportButton(int slot, int index, float value) {
  if (index == kLeftTriggerButton || index == kRightTriggerButton) {
    const auto trigger =
        index == kLeftTriggerButton ? input::PadAxis::LeftTrigger : input::PadAxis::RightTrigger;
    input::SetPadAxis(slot, trigger, value);
  } else if (const auto button = ButtonOf(index)) {
    input::SetPadButton(slot, *button, value != 0);
  }
}

// A pad that came is connected and reports what differs from rest; one that
// went is let go.
void ReportChanges(int slot, const PadRead& now, const PadRead& before) {
  if (now[0] == 0) {
    if (before[0] != 0) input::DisconnectPad(slot);
    return;
  }
  if (before[0] == 0) input::ConnectPad(slot);
  for (int axis = 0; axis < kStickAxes; ++axis) {
    const float value = now[kFirstAxis + axis];
    if (value != before[kFirstAxis + axis]) input::SetPadAxis(slot, kStickAxisOf[axis], value);
  }
  for (int index = 0; index < kStandardButtons; ++index) {
    const float value = now[kFirstButton + index];
    if (value != before[kFirstButton + index]) ReportButton(slot, index, value);
  }
}

}  // namespace

void PollGamepads() {
  Gamepads& known = Known();
  if (!known.watching) {
    known.watching = true;
    ZozezWatchGamepads();
  }
  if (!known.readsWanted) return;
  PadReads now;
  ZozezReadGamepads(now[0].data(), kMaxPads, kReadLength, kLeftTriggerButton, kRightTriggerButton);
  bool anyPad = false;
  for (const PadRead& read : now) anyPad = anyPad || read[0] != 0;
  SetPadsPlaying(anyPad);
  for (int slot = 0; slot < kMaxPads; ++slot) ReportChanges(slot, now[slot], known.last[slot]);
  known.last = now;
  known.readsWanted = anyPad;
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void ZozezGamepadsChanged() {
  platform::web::Known().readsWanted = true;
}
