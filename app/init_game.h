#pragma once
#include "platform/window.h"

// The start-up sequence. Returns false only when the display could not be set
// up: nothing could be shown, so the game ends after that one message.
bool InitGame(platform::WindowHandle window, platform::InstanceHandle instance);
