#pragma once
// Scripted input of the headless backend, for tests and benchmarks only. Each
// call acts at once; inside an AtFrame action it acts before that frame's
// passes, e.g. AtFrame(3, []{ PressButton(0); }). Reset() (control.h) lets go
// of every key and button, gives the window the focus again and puts the
// cursor back at kStartCursor.
#include <cstdint>
#include <vector>

#include "platform/cursor.h"
#include "platform/headless/failure_switches.h"
#include "platform/input.h"

namespace platform::headless {

// The cursor at the start: the middle of the scene.
inline constexpr Point kStartCursor{512, 384};

// Mouse buttons: 0 left, 1 right, 2 middle. A press or release is buffered
// by every acquired mouse, as the event a person's click makes.
void PressButton(int button);
void ReleaseButton(int button);
// A button held on without a new press, as the browser's long touch holds the
// left button after its tap (kHeldOnBit); released with ReleaseButton.
void HoldButtonOn(int button);
// A wheel turn (120 per notch), buffered like a button event.
void TurnWheel(int32_t delta);
// Keys by their code (input.h, e.g. kKeyEscape); held until released.
void PressKey(uint8_t code);
void ReleaseKey(uint8_t code);
// Puts the cursor over a scene pixel; values outside 0..1023 x 0..767 stand
// for the border around the scene.
void MoveCursor(int32_t x, int32_t y);
// The window losing or regaining the focus: losing it takes the foreground
// devices away until they are acquired again.
void LoseFocus();
void GainFocus();

// Where the cursor is now, and every position the game set, in order.
Point CursorPosition();
const std::vector<Point>& CursorSets();
// Acquire calls on devices of this kind since the last reset.
int AcquireCalls(DeviceId id);

}  // namespace platform::headless
