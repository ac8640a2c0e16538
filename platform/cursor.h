#pragma once
// The system cursor: its picture over the window and its position, in scene
// pixels (0..1023 x 0..767 over the scene; outside that over a border).
#include <cstdint>

#include "platform/window.h"

namespace platform {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

// Reads a Windows .cur file (backslashes in the name stand for the folder
// separator). Null for a missing, truncated or malformed file: the window
// then shows the default arrow. The handle lives until the process ends.
CursorHandle LoadCursorFromFile(const char* fileName);

// The cursor's position in scene pixels; false when it cannot be read.
bool GetCursorPos(Point& position);
// Moves the cursor over the given scene pixel; false when it cannot be moved.
bool SetCursorPos(int32_t x, int32_t y);

}  // namespace platform
