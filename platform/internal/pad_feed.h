#pragma once
// How a backend feeds game controllers (pads): each backend reports its pads'
// sticks, triggers and buttons in one common layout, and the common part turns
// them into what a mouse and a keyboard would give, so the game never learns
// of pads. The sticks and the d-pad move the cursor (once a frame, in common,
// the same on every backend: common/pad_steps.h), the right trigger or A is
// the left button, the left trigger, X or B the right button, Start or Back
// the Escape key. The game never calls this.
#include <cstdint>

namespace platform::input {

// The layout both SDL's game controllers and the browser's standard mapping
// share.
enum class PadButton : uint8_t { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
inline constexpr int kPadButtonCount = 10;
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxisCount = 6;

// A pad by the backend's own number for it. A pad is connected on its first
// report; letting it go releases whatever it held.
using PadId = int32_t;
void ConnectPad(PadId pad);
void DisconnectPad(PadId pad);
int ConnectedPads();

// A stick axis from -1 (left, up) to 1 (right, down); a trigger from 0
// (released) to 1 (fully pressed). Values beyond are taken as the limit, an
// undefined one (NaN) as rest.
void SetPadAxis(PadId pad, PadAxis axis, float value);
void SetPadButton(PadId pad, PadButton button, bool down);

// How a trigger's travel counts as a press: past kTriggerPressed it is
// pressed, and stays so until it falls below kTriggerReleased.
inline constexpr float kTriggerPressed = 0.5f;
inline constexpr float kTriggerReleased = 0.25f;
// The sticks' response: nothing within kStickDeadZone of the centre; past
// it the speed grows with the square of the travel up to kStickFullTilt
// scene pixels a frame (the scene's width in about a second at 58 frames).
inline constexpr float kStickDeadZone = 0.2f;
inline constexpr float kStickFullTilt = 18.0f;
// The d-pad: one step a press; held, one step a frame after a delay.
inline constexpr int32_t kDpadStep = 2;
inline constexpr int kDpadRepeatDelay = 15;

}  // namespace platform::input
