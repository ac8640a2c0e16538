#pragma once
// How long the wait for an event may sleep (sdl_idle.cpp), worked out from
// the frames seen so far; times are milliseconds on one clock.
//
// A frame begins right after the wait that found the queue empty, so the
// wait that came before a shown frame marks when that frame began; the
// shortest of the recent gaps between such beginnings is the game's frame
// interval. A sleep ends kWakeEarly ms before the next frame is due, then
// the wait goes on in 1 ms steps. A frame that begins sooner than that after
// a sleep may have been held up by it, so it throws the estimate away (1 ms
// steps until it is learnt again) rather than feed a too long interval back
// into the next sleep. A frame that began with no wait before it (the one
// before ran long, or it is the first) tells nothing either.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::sdl {

class FramePacer {
 public:
  static constexpr uint64_t kWakeEarly = 3;

  // The next wait's length at `now`: 1 ms, or a sleep to shortly before the
  // next frame is due.
  uint64_t WaitLength(uint64_t now) const;
  // A wait of `length` ms (as WaitLength gave) ended at `now`.
  void WaitEnded(uint64_t now, uint64_t length);
  // A frame was shown: it began when the last wait ended.
  void FrameShown();

 private:
  static constexpr size_t kRemembered = 16;
  uint64_t Interval() const;

  uint64_t lastWaitEnded_ = 0;
  uint64_t lastFrameBegan_ = 0;
  bool lastBeganKnown_ = false;  // the last frame began right after a wait
  bool waitedSinceFrame_ = false;
  bool sleptSinceFrame_ = false;
  uint64_t sleepEnded_ = 0;
  std::array<uint64_t, kRemembered> intervals_{};
  size_t intervalCount_ = 0;
  size_t nextInterval_ = 0;
};

}  // namespace platform::sdl
