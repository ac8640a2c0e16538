/*
 * Aims each wait by the last: WaitEnded records the tick it ended on and its lateness, FrameShown
 * makes that tick the frame's start, and Wake reckons from both.
 */
#include "platform/sdl/sdl_pacing.h"

#include <algorithm>

#include "platform/ticks.h"

namespace platform::sdl {

int64_t FramePacer::WakeEarly() const {
  return std::max<int64_t>(lateness_.Median() - kLatenessKept, 0);
}

int64_t FramePacer::Wake(int64_t now) const {
  const uint64_t nextTick = uint64_t(now / kMicrosecondsPerTick) + 1;
  const uint64_t tick = beganKnown_ ? std::max(lastFrameBegan_ + kFramePeriod, nextTick) : nextTick;
  // At 5300 with no frame known, tick 6 gives 6020; a median lateness of 1200 moves that to 5320.
  const int64_t onTheTick = int64_t(tick) * kMicrosecondsPerTick + kPastTheTick;
  const int64_t early = onTheTick - WakeEarly();
  // Already past the early aim: only the tick itself is left to wait for.
  return early > now ? early : onTheTick;
}

void FramePacer::WaitEnded(int64_t now, int64_t wake, bool eventCame) {
  // A wait cut short by an event tells nothing about how late sleeps run.
  if (!eventCame) lateness_.Add(std::max<int64_t>(now - wake, 0));
  lastWaitEnded_ = uint64_t(now / kMicrosecondsPerTick);
  waitedSinceFrame_ = true;
}

void FramePacer::FrameShown() {
  lastFrameBegan_ = lastWaitEnded_;
  // Two frames without a wait between them leave the start unknown, so Wake falls back to the next
  // tick.
  beganKnown_ = waitedSinceFrame_;
  waitedSinceFrame_ = false;
}

int EventWaitLength(int64_t now, int64_t wake) {
  // With 5300 left this is 5, so the wait is 4; under 2000 left it is 0.
  const int64_t wholeMilliseconds = (wake - now) / 1000;
  return int(std::max<int64_t>(wholeMilliseconds - 1, 0));
}

}  // namespace platform::sdl
