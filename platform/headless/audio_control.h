#pragma once
// Control of the headless audio service, for tests only. There is no sound:
// every playback is recorded with the effect's name and when it started, and
// each step can be made to fail (failure_switches.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/failure_switches.h"

namespace platform::headless {

struct PlaybackRecord {
  std::string effect;  // the segment's file name
  int frame = 0;       // frames flipped when it started
  uint32_t tick = 0;   // the clock when it started
  uint32_t lengthMs = 0;
  bool audible = false;  // false when the performance had no device
  bool stopped = false;  // by StopAll, CloseDown or the segment's release
};

// Every PlaySegmentSecondary call since Reset, in order.
std::vector<PlaybackRecord> Playbacks();
// Audible playbacks that have neither ended by now nor been stopped.
int RunningPlaybacks();
// Segments alive now (not forgotten by Reset: they still exist).
int LiveSegments();

}  // namespace platform::headless
