// The platform's calendar time, which a recording keeps and a replay
// answers, so the game's seed plays the same game again.
#include <ctime>

#include "platform/common/replay_hooks.h"
#include "platform/ticks.h"

namespace platform {

uint32_t CalendarSeconds() {
  if (const auto recorded = replay::RecordedCalendarSeconds()) return *recorded;
  return static_cast<uint32_t>(std::time(nullptr));
}

}  // namespace platform
