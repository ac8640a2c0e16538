// SDL's game controllers as the input feed's pads: SDL maps the common pads
// to one layout, which is the feed's (pad_feed.h).
#include <map>
#include <optional>

#include "platform/internal/lasting.h"
#include "platform/internal/pad_feed.h"
#include "platform/internal/sdl_handles.h"
#include "platform/language.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

constexpr float kAxisMax = 32767.0f;

using Controllers = std::map<SDL_JoystickID, OwnedController>;
Controllers& Open() { return Lasting<Controllers>(); }

std::optional<input::PadButton> ButtonOf(uint8_t button) {
  using input::PadButton;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

std::optional<input::PadAxis> AxisOf(uint8_t axis) {
  using input::PadAxis;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

// A controller that cannot be opened is left alone: the game plays on
// without it, as without any controller.
void Take(int deviceIndex) {
  OwnedController controller(SDL_GameControllerOpen(deviceIndex));
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
  if (Open().count(id) != 0) return;  // already ours: the extra handle closes
  Open()[id] = std::move(controller);
  input::ConnectPad(id);
}

void LetGo(SDL_JoystickID id) {
  input::DisconnectPad(id);
  Open().erase(id);
}

}  // namespace

// Controllers steer while the window has the focus; the feed, not SDL,
// decides what an unfocused window's pad does.
void StartControllers() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    SdlError(GameTexts().startingControllers);
  }
}

bool IsControllerEvent(const SDL_Event& event) {
  return event.type >= SDL_CONTROLLERAXISMOTION && event.type <= SDL_CONTROLLERDEVICEREMAPPED;
}

void HandleControllerEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Take(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: LetGo(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Open().count(event.cbutton.which) == 0) break;
      if (const auto button = ButtonOf(event.cbutton.button)) {
        input::SetPadButton(event.cbutton.which, *button, event.cbutton.state == SDL_PRESSED);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Open().count(event.caxis.which) == 0) break;
      if (const auto axis = AxisOf(event.caxis.axis)) {
        input::SetPadAxis(event.caxis.which, *axis, float(event.caxis.value) / kAxisMax);
      }
      break;
    default: break;
  }
}

}  // namespace platform::sdl
