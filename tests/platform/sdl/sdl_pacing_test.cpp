// The idle wait's sleeps, on a virtual clock with the game's frame rule: a
// frame begins once more than 16 ms have passed since the last one began.
// Sleeping as the pacer says must start every frame at the tick 1 ms steps
// would, with far fewer wakes.
#include "platform/sdl/sdl_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using platform::sdl::FramePacer;

namespace {

constexpr uint64_t kFrameFloor = 16;

struct LoopRun {
  std::vector<uint64_t> starts;
  int waits = 0;
};

// How long past its length the n-th wait runs.
using Oversleep = std::function<uint64_t(int)>;
uint64_t OnTime(int) { return 0; }

// The game's loop for `frames` frames, each taking work(frame) ms; between
// frames it waits, in 1 ms steps or as long as the pacer says.
LoopRun Play(bool paced, const std::function<uint64_t(int)>& work, int frames,
             const Oversleep& oversleep = OnTime) {
  FramePacer pacer;
  uint64_t now = 1000;
  uint64_t lastBegan = now - 60;
  LoopRun run;
  while (int(run.starts.size()) < frames) {
    if (now - lastBegan > kFrameFloor) {
      lastBegan = now;
      run.starts.push_back(now);
      now += work(int(run.starts.size()) - 1);
      pacer.FrameShown();
      continue;
    }
    const uint64_t length = paced ? pacer.WaitLength(now) : 1;
    now += length + oversleep(run.waits);
    ++run.waits;
    pacer.WaitEnded(now, length);
  }
  return run;
}

struct WorkCase {
  const char* name;
  std::function<uint64_t(int)> work;
};

void PrintTo(const WorkCase& c, std::ostream* out) { *out << c.name; }

class Pacing : public ::testing::TestWithParam<WorkCase> {};

TEST_P(Pacing, StartsEveryFrameAtTheTickOfOneMillisecondSteps) {
  constexpr int kFrames = 300;
  const LoopRun plain = Play(false, GetParam().work, kFrames);
  const LoopRun paced = Play(true, GetParam().work, kFrames);
  EXPECT_EQ(paced.starts, plain.starts);
  EXPECT_LT(paced.waits, plain.waits);
}

// Light frames leave 15 ms of waiting: about one wake a frame instead of 15.
TEST(PacingOfLightFrames, WakesAboutOnceAFrame) {
  constexpr int kFrames = 300;
  const LoopRun paced = Play(
      true, [](int) { return uint64_t(1); }, kFrames);
  EXPECT_LE(paced.waits, kFrames * 14 / 10);
}

uint64_t MedianInterval(const std::vector<uint64_t>& starts) {
  std::vector<uint64_t> intervals;
  for (size_t i = 1; i < starts.size(); ++i) intervals.push_back(starts[i] - starts[i - 1]);
  std::nth_element(intervals.begin(), intervals.begin() + long(intervals.size() / 2),
                   intervals.end());
  return intervals[intervals.size() / 2];
}

// On a loaded machine a wait now and then runs a millisecond or more over.
// An overslept frame begins late, but the interval learnt must not grow from
// it: most frames still begin at their due tick, as with 1 ms steps.
TEST(PacingOfOversleptWaits, KeepsTheGamesRate) {
  constexpr int kFrames = 600;
  const auto light = [](int) { return uint64_t(1); };
  const std::vector<std::pair<const char*, Oversleep>> cases{
      {"every third wait 1 ms over", [](int n) { return uint64_t(n % 3 == 0); }},
      {"most waits 1 ms over", [](int n) { return uint64_t(n % 7 != 0); }},
      {"now and then 5 ms over", [](int n) { return uint64_t(n % 11 == 0 ? 5 : 0); }},
  };
  for (const auto& [name, oversleep] : cases) {
    const LoopRun plain = Play(false, light, kFrames, oversleep);
    const LoopRun paced = Play(true, light, kFrames, oversleep);
    EXPECT_LE(MedianInterval(paced.starts), MedianInterval(plain.starts)) << name;
    EXPECT_LT(paced.waits, plain.waits / 3) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Work, Pacing,
    ::testing::Values(WorkCase{"Light", [](int) { return uint64_t(1); }},
                      WorkCase{"Heavy", [](int) { return uint64_t(12); }},
                      // A start at 100 ms a frame must not hold later frames at 100 ms.
                      WorkCase{"SlowStart", [](int f) { return uint64_t(f < 8 ? 100 : 2); }},
                      WorkCase{"NowAndThenLate",
                               [](int f) { return uint64_t(f % 37 == 0 ? 40 : 3); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
