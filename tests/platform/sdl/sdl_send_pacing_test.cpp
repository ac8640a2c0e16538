// The send's hold, on a virtual clock: frames begin every 17 ms, converting
// and sending cost time in proportion to the pixels sent, and a sleep wakes
// as late as the case says. Held as the pacer says, frames of unequal cost
// must reach the window on an even beat, and on a machine whose wakes come
// late nothing may be held.
#include "platform/sdl/sdl_send_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using platform::sdl::SendPacer;

namespace {

constexpr int64_t kFrame = 17000;
constexpr int kFrames = 400;
constexpr int kSettled = 64;  // frames before the beat counts
// The cost foretold from pixels alone misses the send's fixed part.
constexpr int64_t kForetellingError = 150;

// A 4K window's costs: about 1.3 ns a pixel to convert, 1 ns to send.
int64_t ConvertTime(int64_t pixels) { return 200 + pixels * 13 / 10000; }
int64_t SendTime(int64_t pixels) { return 100 + pixels / 1000; }

// Frame n's wait wakes lateWake(n) us late, its hold lateWake(kFrames + n).
struct Frames {
  std::function<int64_t(int)> pixels;
  std::function<int64_t(int)> lateWake = [](int) { return int64_t(0); };
};

// When each frame's send ended, counted from the start of its frame.
std::vector<int64_t> SendEnds(const Frames& frames, bool paced) {
  SendPacer pacer;
  std::vector<int64_t> ends;
  for (int n = 0; n < kFrames; ++n) {
    pacer.WakeCame(frames.lateWake(n));  // the idle wait that began the frame
    const int64_t pixels = frames.pixels(n);
    const int64_t ready = ConvertTime(pixels);
    const int64_t hold = paced ? pacer.Hold(ready, pixels) : 0;
    int64_t held = 0;
    if (hold > 0) {
      const int64_t late = frames.lateWake(n + kFrames);
      pacer.WakeCame(late);
      held = hold + late;
    }
    const int64_t took = SendTime(pixels);
    const int64_t ended = ready + held + took;
    pacer.Sent(ended, held, took, pixels);
    ends.push_back(ended);
  }
  return std::vector<int64_t>(ends.begin() + kSettled, ends.end());
}

// How far apart the earliest and the latest send end lie in their frames:
// the spread of the intervals between frames on the screen.
int64_t Spread(const std::vector<int64_t>& ends) {
  const auto [least, most] = std::minmax_element(ends.begin(), ends.end());
  return *most - *least;
}

// A gun that moves every other frame: 1.2 million pixels, then 0.2 million.
int64_t GunEveryOtherFrame(int n) { return n % 2 == 0 ? 1200000 : 200000; }

TEST(SendPacing, PutsFramesOfUnequalCostOnAnEvenBeat) {
  // Now and then the wait before a frame wakes a millisecond late: a quiet
  // machine's hiccup, which must not stop the holding.
  const Frames frames{GunEveryOtherFrame,
                      [](int n) { return int64_t(n < kFrames && n % 97 == 50 ? 1000 : 60); }};
  const std::vector<int64_t> unpaced = SendEnds(frames, false);
  const std::vector<int64_t> paced = SendEnds(frames, true);
  EXPECT_GE(Spread(unpaced), 2000);
  EXPECT_LE(Spread(paced), kForetellingError);
  // The beat is where the costly frames end unheld: holds never lengthen it.
  EXPECT_LE(*std::max_element(paced.begin(), paced.end()),
            *std::max_element(unpaced.begin(), unpaced.end()) + kForetellingError);
}

TEST(SendPacing, DoesNotHoldTheFramesAfterACostlyOne) {
  // Now and then a frame sends a new scene: it is late, the frames after it
  // keep the beat.
  const auto newScene = [](int n) { return n % 50 == 20; };
  const Frames frames{
      [&](int n) { return newScene(n) ? int64_t(4000000) : GunEveryOtherFrame(n); }};
  const std::vector<int64_t> paced = SendEnds(frames, true);
  const std::vector<int64_t> steady = SendEnds(Frames{GunEveryOtherFrame}, true);
  const int64_t beat = *std::max_element(steady.begin(), steady.end());
  for (size_t i = 0; i < paced.size(); ++i) {
    if (!newScene(int(i) + kSettled)) {
      EXPECT_LE(paced[i], beat + kForetellingError) << "frame " << i + kSettled;
    }
  }
}

TEST(SendPacing, HoldsNothingWhereItCannotHelp) {
  const struct {
    const char* name;
    Frames frames;
  } cases[] = {
      {"wakes a millisecond late now and then",
       Frames{GunEveryOtherFrame, [](int n) { return int64_t(n % 10 == 0 ? 1000 : 60); }}},
      {"scenes that end late in their tick",
       Frames{[](int n) { return n % 2 == 0 ? int64_t(5400000) : int64_t(600000); }}},
      {"frames of equal cost", Frames{[](int) { return int64_t(800000); }}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SendEnds(c.frames, true), SendEnds(c.frames, false)) << c.name;
  }
}

}  // namespace
