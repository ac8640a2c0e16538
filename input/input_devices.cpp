/*
 * Turns the keyboard and mouse of one window into state that a frame loop can ask for. PollMouse
 * drains the buffered mouse records into two flags per button: a level that follows the button,
 * and a latch that is cleared at the start of each poll and set by a press, so a click shorter
 * than a frame still shows once. The cursor comes from the system position and not from the
 * records. Both devices recover alike: a lost answer leads to one new Acquire and one more read.
 */
#include "input/input_devices.h"

#include <algorithm>
#include <cstdint>

#include "platform/cursor.h"
#include "platform/diagnostics.h"
#include "platform/language.h"
#include "platform/scene.h"

using platform::GameTexts;
using platform::ShowError;

namespace {

constexpr uint32_t kCooperativeFlags =
    platform::kCooperativeNonExclusive | platform::kCooperativeForeground;
constexpr uint32_t kMouseBufferSize = 32;
constexpr int32_t kSceneRight = platform::kSceneWidth - 1;
constexpr int32_t kSceneBottom = platform::kSceneHeight - 1;
constexpr int32_t kForgottenCursor = -1;


uint8_t PressedFlag(uint32_t data) { return (data & platform::kPressedBit) ? 1 : 0; }

bool HoldsOn(uint32_t data) {
  return (data & platform::kPressedBit) != 0 && (data & platform::kHeldOnBit) != 0;
}

// The sum is taken in 64 bits, so a huge step cannot wrap before the clamp. With last = 1023, 1020
// moved by 10 gives 1023, and 5 moved by -20 gives 0.
int32_t MovedAndClamped(int32_t from, int32_t by, int32_t last) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{from} + by, 0, last));
}

}  // namespace

// Releasing a device unacquires it (InputDeviceRelease).
InputDevices::~InputDevices() {
  // The devices go before the input object that created them.
  keyboard.reset();
  mouse.reset();
  directInput.reset();
}

bool InputDevices::Init(platform::WindowHandle window, platform::InstanceHandle instance) {
  if (platform::Failed(platform::CreateInput(instance, platform::kInputVersion, directInput))) {
    return ShowError(GameTexts().inputObjectFailed);
  }
  // The && stops at a failed keyboard, so the mouse is not tried and only one error is shown.
  return InitKeyboard(window) && InitMouse(window);
}

bool InputDevices::InitKeyboard(platform::WindowHandle window) {
  using platform::Failed;
  if (Failed(directInput->CreateDevice(platform::DeviceId::SystemKeyboard, keyboard))) {
    return ShowError(GameTexts().keyboardDeviceFailed);
  }
  if (Failed(keyboard->SetDataFormat(platform::kKeyboardFormat))) {
    return ShowError(GameTexts().dataFormatFailed);
  }
  if (Failed(keyboard->SetCooperativeLevel(window, kCooperativeFlags))) {
    return ShowError(GameTexts().inputCooperativeLevelFailed);
  }
  keyboard->Acquire();
  return true;
}

bool InputDevices::InitMouse(platform::WindowHandle window) {
  using platform::Failed;
  if (Failed(directInput->CreateDevice(platform::DeviceId::SystemMouse, mouse))) {
    return ShowError(GameTexts().mouseDeviceFailed);
  }
  if (Failed(mouse->SetDataFormat(platform::kMouseFormat))) return ShowError(GameTexts().dataFormatFailed);
  if (Failed(mouse->SetCooperativeLevel(window, kCooperativeFlags))) {
    return ShowError(GameTexts().inputCooperativeLevelFailed);
  }
  platform::PropertyDword bufferSize;
  bufferSize.data = kMouseBufferSize;
  mouse->SetProperty(platform::kPropertyBufferSize, bufferSize);
  mouse->Acquire();
  return true;
}

// A keyboard taken away while the window lost the focus is acquired again
// once per lost answer, as the mouse is: else no key would work after any
// focus change.
void InputDevices::ReadKeyboard(std::span<uint8_t, platform::kKeyCount> state) {
  if (keyboard && ReadKeyboardOnce(state)) return;
  std::fill(state.begin(), state.end(), uint8_t{0});
}

bool InputDevices::ReadKeyboardOnce(std::span<uint8_t, platform::kKeyCount> state) {
  const auto size = static_cast<uint32_t>(state.size());
  platform::Result result = keyboard->GetDeviceState(size, state.data());
  // Only the lost answer is retried. When Acquire fails too, result still holds kInputLost and the
  // caller clears the keys.
  if (result == platform::kInputLost && keyboard->Acquire() == platform::kOk) {
    result = keyboard->GetDeviceState(size, state.data());
  }
  return !platform::Failed(result);
}

void InputDevices::PollMouse() {
  // Only the latches are cleared. The levels must survive, because a button held still sends no
  // new record.
  leftButtonPressed = 0;
  rightButtonPressed = 0;
  platform::DeviceRecord record;
  while (mouse && TakeMouseRecord(record)) ApplyMouseRecord(record);
  ReadCursor();
}

// One record per call; a lost mouse is acquired again and asked once more.
// False when no record came, which ends the drain. A lost mouse let go of
// its buttons: their releases were never buffered, so they read as up until
// the next press.
bool InputDevices::TakeMouseRecord(platform::DeviceRecord& record) {
  // Goes in as the room in record and comes back as the number taken; 0 means the buffer is empty.
  uint32_t count = 1;
  platform::Result result = mouse->GetDeviceData(sizeof record, &record, count, 0);
  if (result == platform::kInputLost) {
    leftButton = 0;
    rightButton = 0;
    // Presses latched earlier in this same drain are dropped as well.
    leftButtonPressed = 0;
    rightButtonPressed = 0;
    leftPressKept = false;
    if (mouse->Acquire() == platform::kOk) {
      count = 1;
      result = mouse->GetDeviceData(sizeof record, &record, count, 0);
    }
  }
  return !platform::Failed(result) && count == 1;
}

void InputDevices::ApplyMouseRecord(const platform::DeviceRecord& record) {
  if (record.offset == platform::kMouseOffsetButton0) {
    ApplyLeftButtonRecord(record.data);
  } else if (record.offset == platform::kMouseOffsetButton1) {
    rightButton = PressedFlag(record.data);
    // OR keeps a press that a later record of the same poll releases: press then release leaves
    // level 0 and latch 1.
    rightButtonPressed |= rightButton;
  }
}

void InputDevices::ApplyLeftButtonRecord(uint32_t data) {
  // Tested first because a hold-on record has the pressed bit too, and would otherwise be latched
  // as a new click.
  if (HoldsOn(data)) {
    if (leftPressKept) leftButton = 1;
    return;
  }
  leftButton = PressedFlag(data);
  leftButtonPressed |= leftButton;
  // A release leaves this set, so press, release, hold-on takes leftButton through 1, 0, 1 with a
  // single latched press.
  if (leftButton != 0) leftPressKept = true;
}

void InputDevices::ReadCursor() {
  platform::Point position;
  if (!platform::GetCursorPos(position)) return;
  cursorX = position.x;
  cursorY = position.y;
}

void InputDevices::ResetMouseState() {
  cursorX = kForgottenCursor;
  cursorY = kForgottenCursor;
  rightButton = 0;
  leftButton = 0;
  leftButtonPressed = 0;
  rightButtonPressed = 0;
  leftPressKept = false;
}

void InputDevices::MoveCursorBy(int32_t dx, int32_t dy) {
  platform::Point position;
  // Starts from the system position, since cursorX may still be -1 after ResetMouseState.
  if (!platform::GetCursorPos(position)) return;
  cursorX = MovedAndClamped(position.x, dx, kSceneRight);
  cursorY = MovedAndClamped(position.y, dy, kSceneBottom);
  platform::SetCursorPos(cursorX, cursorY);
}
