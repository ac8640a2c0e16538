#pragma once
// Shared by the files of the headless backend.
#include <functional>

#include "platform/window.h"

namespace platform::headless {

// Frames flipped so far: the frame number that recordings carry.
int CurrentFrame();
// The open window, or null.
WindowHandle OpenWindowHandle();
// Each headless service registers how it forgets its state on Reset; called
// from a static initialiser of that service's file.
bool RegisterReset(std::function<void()> forget);

}  // namespace platform::headless
