// The browser backend answers no failure switch, and neither does the
// readers' build on the SDL subset.
#include "platform/internal/backend.h"

namespace platform::backend {

bool Refuses(FailureSwitch, const char*) { return false; }

}  // namespace platform::backend
