#pragma once
// The failure switches (platform/internal/failure_switches.h) by the names
// tests give them: headless::kFail...
#include "platform/internal/failure_switches.h"

namespace platform::headless {

using namespace platform::failures;

}  // namespace platform::headless
