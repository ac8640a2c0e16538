#pragma once
// Shared by the files of the browser backend.
#include <cstdint>

#include "platform/cursor.h"
#include "platform/scene.h"
#include "platform/window.h"

namespace platform::web {

// The input service (web_input.cpp): page events are queued as they come and
// fed to the input devices when the message loop pumps.
void StartInput();
void StopInput();
void FeedQueuedInput();
// Where the crosshair is drawn, in scene pixels; false when it is hidden.
bool CrosshairAt(Point& position);
// A message box takes the pointer and the devices away while it is open.
void OnMessageBoxOpened();
void OnMessageBoxClosed();
// While a pad is connected it plays without the pointer: the devices are
// there and the crosshair is shown where the pads move it.
void SetPadsPlaying(bool playing);

// The gamepads (web_gamepads.cpp): read at every pump while the browser
// shows a pad, after the queued page events, and fed to the input feed's pads.
void PollGamepads();

// What fingers on the canvas (web_touch.cpp) give the input service: the
// crosshair at a finger (a point of the page, mapped through the letterbox)
// and the mouse buttons' events (their data: kPressedBit, kHeldOnBit or 0),
// which give the devices without asking for the pointer lock. No finger
// counts while a message box is open.
bool TakesFingers();
void PlaceCursorAtFinger(double clientX, double clientY);
void PressFromFinger(uint32_t buttonOffset, uint32_t data);
// Fingers on the canvas, through the page's Pointer Events.
void StartTouch();
void StopTouch();

// The audio service (web_audio.cpp): closes the page's audio context.
void ShutdownAudio();

}  // namespace platform::web
