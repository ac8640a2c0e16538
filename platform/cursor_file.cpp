// Placeholder until the cursor file parser lands.
#include "platform/cursor.h"

namespace platform {

CursorHandle LoadCursorFromFile(const char*) { return nullptr; }

}  // namespace platform
