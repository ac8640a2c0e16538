// The wait when no event is queued. The game runs a frame once enough
// milliseconds have passed since the last one began, asking the tick count
// between waits; waking every millisecond for that costs a steady share of a
// core. So the wait sleeps until shortly before the next frame is due, then
// goes on in 1 ms steps as before, and any event ends it at once: the frames
// start at the same ticks as with 1 ms steps throughout (sdl_pacing.h).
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
  const uint64_t due = lastFrameBegan_ + interval;
  if (interval == 0 || !lastBeganKnown_ || due <= now + kWakeEarly + 1) return 1;
  return due - kWakeEarly - now;
}

void FramePacer::WaitEnded(uint64_t now, uint64_t length) {
  lastWaitEnded_ = now;
  waitedSinceFrame_ = true;
  if (length <= 1) return;
  sleptSinceFrame_ = true;
  sleepEnded_ = now;
}

void FramePacer::FrameShown() {
  const uint64_t began = lastWaitEnded_;
  if (sleptSinceFrame_ && began < sleepEnded_ + kWakeEarly - 1) {
    intervalCount_ = 0;
    nextInterval_ = 0;
  } else if (waitedSinceFrame_ && lastBeganKnown_) {
    intervals_[nextInterval_] = began - lastFrameBegan_;
    nextInterval_ = (nextInterval_ + 1) % kRemembered;
    intervalCount_ = std::min(intervalCount_ + 1, kRemembered);
  }
  lastFrameBegan_ = began;
  lastBeganKnown_ = waitedSinceFrame_;
  waitedSinceFrame_ = false;
  sleptSinceFrame_ = false;
}

void NoteFrameShown() { Lasting<FramePacer>().FrameShown(); }

void WaitForEventOrFrame() {
  FramePacer& pacer = Lasting<FramePacer>();
  const uint64_t length = pacer.WaitLength(SDL_GetTicks64());
  SDL_WaitEventTimeout(nullptr, int(length));
  pacer.WaitEnded(SDL_GetTicks64(), length);
}

}  // namespace platform::sdl
