// The wait when no event is queued. The game runs a frame once enough
// milliseconds have passed since the last one began, asking the tick count
// between waits; waking every millisecond for that costs a steady share of a
// core. So the wait sleeps to the tick the next frame is due, and any event
// ends it at once: the frames start at the same ticks as with 1 ms steps
// throughout (sdl_pacing.h).
#include <algorithm>

#include "platform/internal/lasting.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_pacing.h"

namespace platform::sdl {

uint64_t FramePacer::Interval() const {
  if (intervalCount_ == 0) return 0;
  return *std::min_element(intervals_.begin(), intervals_.begin() + long(intervalCount_));
}

uint64_t FramePacer::WaitLength(uint64_t now) const {
  const uint64_t interval = Interval();
  const uint64_t wakeEarly = Measuring() ? kWakeEarly : 0;
  const uint64_t due = lastFrameBegan_ + interval;
  if (interval == 0 || !lastBeganKnown_ || due <= now + wakeEarly + 1) return 1;
  return due - wakeEarly - now;
}

void FramePacer::WaitEnded(uint64_t now, uint64_t length) {
  lastWaitEnded_ = now;
  waitedSinceFrame_ = true;
  lastWaitWasStep_ = length <= 1;
}

void FramePacer::Remember(uint64_t interval) {
  intervals_[nextInterval_] = interval;
  nextInterval_ = (nextInterval_ + 1) % kRemembered;
  intervalCount_ = std::min(intervalCount_ + 1, kRemembered);
}

void FramePacer::FrameShown() {
  const uint64_t began = lastWaitEnded_;
  const bool measured = waitedSinceFrame_ && lastBeganKnown_ && lastWaitWasStep_;
  if (waitedSinceFrame_ && !lastWaitWasStep_ && Measuring()) {
    intervalCount_ = 0;
    nextInterval_ = 0;
  } else if (measured) {
    Remember(began - lastFrameBegan_);
  }
  framesSinceMeasured_ = measured ? 0 : std::min(framesSinceMeasured_ + 1, kProbeEvery);
  lastFrameBegan_ = began;
  lastBeganKnown_ = waitedSinceFrame_;
  waitedSinceFrame_ = false;
}

void NoteFrameShown() { Lasting<FramePacer>().FrameShown(); }

bool WaitForEventOrFrame() {
  FramePacer& pacer = Lasting<FramePacer>();
  const uint64_t length = pacer.WaitLength(SDL_GetTicks64());
  const bool eventCame = SDL_WaitEventTimeout(nullptr, int(length)) != 0;
  pacer.WaitEnded(SDL_GetTicks64(), length);
  return eventCame;
}

}  // namespace platform::sdl
