// For the file readers built natively on the subset (zozez_readers_on_subset):
// no failure switch refuses anything, as in the browser backend.
#include "platform/internal/backend.h"

namespace platform::backend {

bool Refuses(FailureSwitch, const char*) { return false; }

}  // namespace platform::backend
