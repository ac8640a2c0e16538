#pragma once
// When a converted frame is sent to the window (sdl_present.cpp).
//
// Converting and sending take longer the more of the scene changed, so a
// frame sent as soon as it is converted reaches the screen early when little
// moved and late when much did: a gun that moves every other frame puts the
// frames 2 or 3 ms off their beat at 4K. So the send of a cheap frame is held
// back until it would end where the costly ones of the recent frames ended,
// counted from the start of each frame, and the frames reach the screen on an
// even beat. The beat leaves out the two costliest recent frames, so a frame
// that costs far more now and then (a new scene) is late on its own without
// holding the frames after it. The send's own length is foretold from the
// recent cost per pixel sent.
//
// Holding helps only while sleeps end on time. On a machine whose every core
// is busy a wake may come milliseconds late, and a held frame would then come
// later than it would have unheld; so nothing is held while more than one of
// the recent wakes came late (one alone is the odd hiccup of a quiet machine). Frames that end late
// in their tick are not held either: a heavy scene has no beat to keep within the frame.
//
// Times are microseconds on one monotonic clock.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::sdl {

// The last N values added.
template <typename T, size_t N>
class RecentValues {
 public:
  void Add(T value) {
    values_[next_] = value;
    next_ = (next_ + 1) % N;
    count_ = count_ < N ? count_ + 1 : N;
  }
  bool Empty() const { return count_ == 0; }
  // The value with `rank` others above it, or the least when fewer are kept;
  // T() when none are.
  T Ranked(size_t rank) const {
    if (count_ == 0) return T();
    std::array<T, N> sorted = values_;
    const auto at = sorted.begin() + long(std::min(rank, count_ - 1));
    std::nth_element(sorted.begin(), at, sorted.begin() + long(count_), std::greater<T>());
    return *at;
  }
  T Median() const { return Ranked(count_ / 2); }

 private:
  std::array<T, N> values_{};
  size_t next_ = 0;
  size_t count_ = 0;
};

class SendPacer {
 public:
  static constexpr size_t kRemembered = 32;
  // Wakes this much past their aim, this many of the recent ones, stop all
  // holding.
  static constexpr int64_t kLateWake = 500;
  static constexpr size_t kLateWakesToStop = 2;
  // A shorter hold is not worth a sleep.
  static constexpr int64_t kShortestHold = 50;
  // Frames that end later than this in their tick are not held.
  static constexpr int64_t kLatestEnd = 12000;
  // The costliest frames the beat leaves out.
  static constexpr size_t kOutliers = 2;
  // Sends this small tell little of the cost per pixel.
  static constexpr int64_t kFewestPixels = 20000;

  // A sleep (the idle wait's or a hold's) ended `late` us past its aim.
  void WakeCame(int64_t late);
  // How long to hold the send of `pixels` pixels, `elapsed` us after the
  // frame began: 0 for no hold.
  int64_t Hold(int64_t elapsed, int64_t pixels) const;
  // A send of `pixels` pixels ended `ended` us after its frame began; it
  // took `took` us, after a hold of `held` us.
  void Sent(int64_t ended, int64_t held, int64_t took, int64_t pixels);

 private:
  RecentValues<int64_t, kRemembered> unheldEnds_;
  RecentValues<double, kRemembered> costPerPixel_;
  RecentValues<int64_t, kRemembered> lateness_;
};

}  // namespace platform::sdl
