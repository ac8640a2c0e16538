#pragma once
// The browser page's clock (web backend): real time in milliseconds, moved
// on where a display beat needs it, so that the game's frame rule runs a
// frame on every beat that is due.
//
// The game runs a frame when more than the frame interval has passed in
// whole milliseconds of the tick count. A beat at least one interval after
// the last frame's beat is due; but beats 16.7 ms apart (60 Hz) are 16 whole
// milliseconds about as often as 17, and the rule would turn every third one
// away. So on a due beat the clock moves on by the fraction of a millisecond
// that makes it more than the interval. At 120 Hz every second beat is due,
// at 144 Hz every third. Beats are compared by their own times (the loop's
// wakes after them jitter by a millisecond or two); times are milliseconds
// on one real clock.
#include <cstdint>

namespace platform {

class BeatClock {
 public:
  explicit BeatClock(double frameIntervalMs) : frameInterval_(frameIntervalMs) {}

  // The loop woke at `now` on the display beat of time `beatAt`.
  void Woke(double beatAt, double now) {
    beatAt_ = beatAt;
    MoveToDueBeat(now);
    wokeTick_ = Ticks(now);
  }

  // A frame was shown; it began after the last wake.
  void FrameShown() {
    frameTick_ = wokeTick_;
    frameBeatAt_ = beatAt_;
  }

  // The clock's whole milliseconds at `now`.
  uint32_t Ticks(double now) const {
    return static_cast<uint32_t>(static_cast<uint64_t>(now + ahead_));
  }

  // How far the clock runs ahead of real time.
  double Ahead() const { return ahead_; }

 private:
  // The clock is moved to a whole millisecond and this much more.
  static constexpr double kPastTheTick = 0.001;

  void MoveToDueBeat(double now) {
    if (beatAt_ - frameBeatAt_ < frameInterval_) return;
    const double due = double(frameTick_) + frameInterval_ + 1 + kPastTheTick;
    if (now + ahead_ < due) ahead_ = due - now;
  }

  double frameInterval_;
  double beatAt_ = 0;       // the beat the loop last woke on
  double frameBeatAt_ = 0;  // the beat of the last frame
  double ahead_ = 0;
  uint32_t wokeTick_ = 0;   // the clock at the last wake
  uint32_t frameTick_ = 0;  // and at the wake that led to the last frame
};

}  // namespace platform
