#pragma once
// Where the wait for an event (sdl_frame_clock.cpp) ends. Times are
// microseconds on the backend's clock, whose tick (the game's millisecond)
// is the microsecond count divided by 1000.
//
// The game runs a frame at the first look at the tick count that finds more
// than kFrameInterval ms passed since the last frame began, and it looks
// right after each wait that found the queue empty. So a frame begins at the
// tick the wait before it ended, and the next is due kFramePeriod ticks on.
// Every wake costs a look at the X connection, so the wait sleeps to the
// start of that tick and wakes once a frame, whether the frame showed
// anything new or not: a wake anywhere later in the tick would push every
// later frame on by as much, until one slips into the next tick. Once the
// due tick has come (a frame ran long, a box held the game), and before the
// first frame, the waits go in 1 ms steps, as the game's loop would look.
//
// On a loaded machine sleeps may end a millisecond or more late, and a wake
// that late would begin every frame a tick late. So where the recent sleeps
// mostly ran later than kLatenessKept, the wake is aimed as much earlier; a
// wake that then comes before the due tick only sleeps once more, to it.
#include <cstddef>
#include <cstdint>

#include "platform/sdl/sdl_send_pacing.h"  // RecentValues

namespace platform::sdl {

inline constexpr int64_t kMicrosecondsPerTick = 1000;
// Wakes aim this far past the start of their tick, so that one on time is
// surely inside it.
inline constexpr int64_t kPastTheTick = 20;
// A wake this late into its tick still begins the frame in it, with room.
inline constexpr int64_t kLatenessKept = 500;

class FramePacer {
 public:
  // Where a wait that begins at `now` ends: just past the start of the tick
  // the next frame is due, or of the next tick when that has come (earlier
  // where sleeps run late).
  int64_t Wake(int64_t now) const;
  // A wait for `wake` ended at `now`; `eventCame`: an event ended it early.
  void WaitEnded(int64_t now, int64_t wake, bool eventCame);
  // A frame was shown: it began when the last wait ended.
  void FrameShown();

 private:
  static constexpr size_t kRemembered = 8;
  int64_t WakeEarly() const;

  RecentValues<int64_t, kRemembered> lateness_;  // of the recent sleeps
  uint64_t lastWaitEnded_ = 0;  // ticks
  uint64_t lastFrameBegan_ = 0;
  bool waitedSinceFrame_ = false;
  bool beganKnown_ = false;  // the last frame began right after a wait
};

// How long SDL's wait for events runs on the way from `now` to `wake`, in
// whole milliseconds. SDL counts them from an unknown point in the current
// one and ends up to a millisecond late, so its wait ends a millisecond
// early and a plain sleep takes it to the wake.
int EventWaitLength(int64_t now, int64_t wake);

}  // namespace platform::sdl
