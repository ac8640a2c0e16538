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
// Called after each shown frame: a focus loss held back so that the game
// could read the Escape that released the pointer now takes effect.
void OnFrameShown();
// Where the crosshair is drawn, in scene pixels; false when it is hidden.
bool CrosshairAt(Point& position);
// A message box takes the pointer and the devices away while it is open.
void OnMessageBoxOpened();
void OnMessageBoxClosed();
// While a pad is connected it plays without the pointer: the devices are
// there and the crosshair is shown where the pads move it.
void SetPadsPlaying(bool playing);

// The gamepads (web_gamepads.cpp): read at every pump, after the queued
// page events, and fed to the input feed's pads.
void PollGamepads();

// The audio service (web_audio.cpp): closes the page's audio context.
void ShutdownAudio();

}  // namespace platform::web
