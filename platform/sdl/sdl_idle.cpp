// The wait when no event is queued. The game runs a frame once enough
// milliseconds have passed since the last one began, asking the tick count
// between waits; waking every millisecond for that costs a steady share of a
// core. So the wait sleeps to the tick the next frame is due, and any event
// ends it at once: the frames start at the same ticks as with 1 ms steps
// throughout (sdl_pacing.h). The tick count is our own, on the monotonic
// clock, so the wait knows where each millisecond begins and wakes right
// there: every frame begins at the start of its tick, not anywhere in it.
#include <algorithm>
#include <chrono>
#include <thread>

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

namespace {

// Whether the last frame reached the window: only then does it matter where
// in its tick the next one begins.
struct LastFrame {
  bool sent = false;
};

struct LastWait {
  int64_t ended = 0;  // microseconds
};

using Clock = std::chrono::steady_clock;

Clock::time_point ClockStart() {
  static const Clock::time_point start = Clock::now();
  return start;
}

Clock::time_point TickBegins(uint64_t tick) {
  return ClockStart() + std::chrono::milliseconds(tick);
}

int64_t MicrosecondsAt(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(t - ClockStart()).count();
}

int64_t Lateness(Clock::time_point aim) {
  return MicrosecondsAt(Clock::now()) - MicrosecondsAt(aim);
}

// A wake is never early, so a frame never begins a tick too soon; this is
// the margin past the tick's start.
constexpr auto kPastTheTick = std::chrono::microseconds(20);

WaitEnd WaitForEvent(int milliseconds) {
  return SDL_WaitEventTimeout(nullptr, milliseconds) != 0 ? WaitEnd::EventCame
                                                          : WaitEnd::NothingCame;
}

// SDL's wait counts whole milliseconds from an unknown point in the current
// one: it waits for events until a millisecond or two before the wake, and a
// plain sleep takes it to the wake itself. Events that came in the sleep are
// taken on the next look.
WaitEnd WaitUntil(Clock::time_point wake) {
  using std::chrono::milliseconds;
  const auto left = std::chrono::duration_cast<milliseconds>(wake - Clock::now()).count();
  const WaitEnd end = WaitForEvent(int(std::max<int64_t>(left - 1, 0)));
  if (end == WaitEnd::EventCame) return end;
  if (Clock::now() >= wake) {
    NoteWake(Lateness(wake));
    return end;
  }
  std::this_thread::sleep_until(wake);
  NoteWake(Lateness(wake));
  return WaitEnd::Slept;
}

}  // namespace

void NoteFrameShown(bool sent) {
  Lasting<FramePacer>().FrameShown();
  Lasting<LastFrame>().sent = sent;
}

int64_t Microseconds() { return MicrosecondsAt(Clock::now()); }

int64_t LastWaitEnded() { return Lasting<LastWait>().ended; }

int64_t SleepUntil(int64_t microseconds) {
  const Clock::time_point aim = ClockStart() + std::chrono::microseconds(microseconds);
  std::this_thread::sleep_until(aim);
  return Lateness(aim);
}

uint64_t Ticks() {
  return uint64_t(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - ClockStart()).count());
}

WaitEnd WaitForEventOrFrame() {
  FramePacer& pacer = Lasting<FramePacer>();
  const uint64_t now = Ticks();
  const uint64_t length = pacer.WaitLength(now);
  // A frame that showed nothing new (a still menu) needs no precise start.
  const WaitEnd end = Lasting<LastFrame>().sent ? WaitUntil(TickBegins(now + length) + kPastTheTick)
                                                : WaitForEvent(int(length));
  pacer.WaitEnded(Ticks(), length);
  Lasting<LastWait>().ended = Microseconds();
  return end;
}

}  // namespace platform::sdl
