// The wait when no event is queued. The game runs a frame once enough
// milliseconds have passed since the last one began, asking the tick count
// between waits; waking every millisecond for that costs a steady share of a
// core. So the wait sleeps until shortly before the next frame is due, then
// goes on in 1 ms steps as before, and any event ends it at once: the frames
// start at the same ticks as with 1 ms steps throughout.
//
// A frame begins right after the wait that found the queue empty, so the
// wait that came before a present marks when that frame began; the shortest
// of the recent gaps between such beginnings is the game's frame interval.
// A sleep ends kWakeEarly ms before the frame is due; a frame that begins
// sooner than that after it may have been held up by the sleep, so it throws
// the estimate away (1 ms steps until it is learnt again) rather than feed a
// too long interval back into the next sleep.
#include <algorithm>
#include <array>

#include "platform/lasting.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

// Woken this many milliseconds before the frame is due, to be sure of it.
constexpr uint64_t kWakeEarly = 3;
constexpr size_t kRememberedIntervals = 16;

struct Pacing {
  uint64_t lastWaitEnded = 0;
  bool sleptSinceFrame = false;
  uint64_t sleepEnded = 0;
  uint64_t lastFrameBegan = 0;
  bool anyFrame = false;
  std::array<uint64_t, kRememberedIntervals> intervals{};
  size_t intervalCount = 0;
  size_t nextInterval = 0;
};

Pacing& State() { return Lasting<Pacing>(); }

uint64_t FrameInterval() {
  const Pacing& pacing = State();
  if (pacing.intervalCount == 0) return 0;
  return *std::min_element(pacing.intervals.begin(),
                           pacing.intervals.begin() + long(pacing.intervalCount));
}

}  // namespace

void NoteFrameShown() {
  Pacing& pacing = State();
  const uint64_t began = pacing.lastWaitEnded;
  if (pacing.sleptSinceFrame && began < pacing.sleepEnded + kWakeEarly - 1) {
    pacing.intervalCount = 0;
    pacing.nextInterval = 0;
  } else if (pacing.anyFrame && began > pacing.lastFrameBegan) {
    pacing.intervals[pacing.nextInterval] = began - pacing.lastFrameBegan;
    pacing.nextInterval = (pacing.nextInterval + 1) % kRememberedIntervals;
    pacing.intervalCount = std::min(pacing.intervalCount + 1, kRememberedIntervals);
  }
  pacing.lastFrameBegan = began;
  pacing.anyFrame = true;
  pacing.sleptSinceFrame = false;
}

void WaitForEventOrFrame() {
  Pacing& pacing = State();
  const uint64_t now = SDL_GetTicks64();
  const uint64_t interval = FrameInterval();
  const uint64_t wakeAt = pacing.lastFrameBegan + interval;
  const bool longWait = interval > 0 && wakeAt > now + kWakeEarly + 1;
  SDL_WaitEventTimeout(nullptr, longWait ? int(wakeAt - kWakeEarly - now) : 1);
  pacing.lastWaitEnded = SDL_GetTicks64();
  if (longWait) {
    pacing.sleptSinceFrame = true;
    pacing.sleepEnded = pacing.lastWaitEnded;
  }
}

}  // namespace platform::sdl
