#pragma once
// How long the wait for an event may sleep (sdl_idle.cpp), worked out from
// the frames seen so far; times are milliseconds on one clock.
//
// A frame begins right after the wait that found the queue empty, so the
// wait that came before a shown frame marks when that frame began; the
// shortest of the recent gaps between such beginnings is the game's frame
// interval. Every wake costs a look at the X connection, so the wait sleeps
// to the tick the next frame is due and wakes once a frame.
//
// Only a frame that began after a 1 ms step is measured: after a sleep it
// may have been held up by an oversleep, and an interval learnt too long
// would hold every later frame back. So every kProbeEvery-th sleep ends
// kWakeEarly ms before the due tick and steps from there, and the interval
// is measured afresh. If that frame still begins right after its sleep, the
// estimate is too long (or the sleep ran over): it is thrown away, and the
// waits go in 1 ms steps until it is learnt again. A frame that began with
// no wait before it (the one before ran long, or it is the first) tells
// nothing either.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::sdl {

class FramePacer {
 public:
  static constexpr uint64_t kWakeEarly = 1;
  static constexpr int kProbeEvery = 4;

  // The next wait's length at `now`: 1 ms, or a sleep to the due tick (or
  // shortly before it, when measuring).
  uint64_t WaitLength(uint64_t now) const;
  // A wait of `length` ms (as WaitLength gave) ended at `now`.
  void WaitEnded(uint64_t now, uint64_t length);
  // A frame was shown: it began when the last wait ended.
  void FrameShown();

 private:
  static constexpr size_t kRemembered = 16;
  uint64_t Interval() const;
  bool Measuring() const { return framesSinceMeasured_ + 1 >= kProbeEvery; }
  void Remember(uint64_t interval);

  uint64_t lastFrameBegan_ = 0;
  bool lastBeganKnown_ = false;  // the last frame began right after a wait
  bool waitedSinceFrame_ = false;
  bool lastWaitWasStep_ = false;
  int framesSinceMeasured_ = 0;
  uint64_t lastWaitEnded_ = 0;
  std::array<uint64_t, kRemembered> intervals_{};
  size_t intervalCount_ = 0;
  size_t nextInterval_ = 0;
};

}  // namespace platform::sdl
