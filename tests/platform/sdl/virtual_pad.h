#pragma once
// A game controller made by SDL itself (a virtual joystick of the standard
// layout), for tests under SDL's dummy video driver. SDL maps it as a game
// controller; its axes and buttons take effect at the next event pump.
#include <SDL.h>

#include <cmath>
#include <cstdint>

namespace testsupport {

class VirtualPad {
 public:
  static constexpr int16_t kStickFull = 32767;
  static constexpr int16_t kTriggerReleased = -32768;

  // Attached with both triggers released: a virtual axis starts at its
  // middle, which is a half-pressed trigger.
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    if (joystick_ == nullptr) return;
    id_ = SDL_JoystickInstanceID(joystick_);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerReleased);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerReleased);
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Attached() const { return joystick_ != nullptr; }
  SDL_JoystickID Id() const { return id_; }

  void Axis(SDL_GameControllerAxis axis, int16_t raw) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, raw);
  }
  void Stick(int16_t x, int16_t y, bool right = false) {
    Axis(right ? SDL_CONTROLLER_AXIS_RIGHTX : SDL_CONTROLLER_AXIS_LEFTX, x);
    Axis(right ? SDL_CONTROLLER_AXIS_RIGHTY : SDL_CONTROLLER_AXIS_LEFTY, y);
  }
  // A trigger pressed `travel` of its way (0 released, 1 fully).
  void Trigger(SDL_GameControllerAxis trigger, float travel) {
    Axis(trigger, static_cast<int16_t>(std::lround(travel * 65535.0f - 32768.0f)));
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }

  // The device index shifts as others come and go: found by the instance.
  void Unplug() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id_) SDL_JoystickDetachVirtual(index);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

}  // namespace testsupport
