// Placeholder until the headless input service lands.
#include "platform/cursor.h"

namespace platform {

bool GetCursorPos(Point& position) {
  position = Point{};
  return false;
}
bool SetCursorPos(int32_t, int32_t) { return false; }

}  // namespace platform
