#pragma once
// The keyboard and the mouse of the game's window, and the cursor as last
// read. Each frame: ReadKeyboard, PollMouse, then the getters.
#include <cstdint>
#include <span>

#include "platform/input.h"
#include "platform/window.h"

class InputDevices {
 public:
  InputDevices() = default;
  ~InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // Creates and acquires both devices for the window. The first failing step
  // is reported with ShowError and ends it with false; what was made stays.
  bool Init(platform::WindowHandle window, platform::InstanceHandle instance);
  // Fills the caller's 256 bytes, bit 7 of a byte set while that key is down
  // or was pressed since the last read. A read that fails, or no keyboard,
  // gives a state with no key down.
  void ReadKeyboard(std::span<uint8_t, platform::kKeyCount> state);
  // Takes every buffered mouse event into the button flags, then reads the
  // cursor. A mouse taken away (focus lost, a message box) leaves both
  // buttons up until their next press.
  void PollMouse();

  // A button reads as down while it is held, and also after a poll that took
  // a press of it released again before the poll (a quick click, a
  // touchpad's tap): such a click counts once, and the next poll follows the
  // button's real state. A record that holds the left button on (a finger
  // held past a tap, kHeldOnBit) holds it down again without a new press,
  // unless the button was forgotten since that press (ResetMouseState, a
  // lost mouse): so a long touch is one click, and fires on in play.

  int32_t GetCursorX() const { return cursorX; }
  int32_t GetCursorY() const { return cursorY; }
  bool IsLeftButtonDown() const { return (leftButton | leftButtonPressed) != 0; }
  bool IsRightButtonDown() const { return (rightButton | rightButtonPressed) != 0; }
  // Whether the last PollMouse took a press of the left button, even one
  // released again before that poll.
  bool WasLeftButtonPressed() const { return leftButtonPressed != 0; }

  // Forgets the cursor (-1, -1 until the next poll) and the buttons, which
  // stay up until their next event.
  void ResetMouseState();
  // Moves the system cursor by (dx, dy) from where it is, kept on the scene.
  void MoveCursorBy(int32_t dx, int32_t dy);

 private:
  bool InitKeyboard(platform::WindowHandle window);
  bool InitMouse(platform::WindowHandle window);
  bool ReadKeyboardOnce(std::span<uint8_t, platform::kKeyCount> state);
  bool TakeMouseRecord(platform::DeviceRecord& record);
  void ApplyMouseRecord(const platform::DeviceRecord& record);
  void ApplyLeftButtonRecord(uint32_t data);
  void ReadCursor();

  platform::InputPtr directInput;
  platform::InputDevicePtr keyboard;
  platform::InputDevicePtr mouse;
  int32_t cursorX = 132;
  int32_t cursorY = 132;
  uint8_t leftButton = 0;
  uint8_t rightButton = 0;
  uint8_t leftButtonPressed = 0;
  uint8_t rightButtonPressed = 0;
  // The left button's last press is not forgotten: a hold-on may go on with it.
  bool leftPressKept = false;
};
