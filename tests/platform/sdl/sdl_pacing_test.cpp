// The idle wait's wakes, on a virtual microsecond clock with the game's frame
// rule: a frame begins at the first look that finds more than
// kFrameInterval ticks passed since the last one began. Each wait is SDL's
// wait for events of the length the pacer gives, which ends as late as the
// machine makes it, then a sleep to the pacer's wake. Waiting as the pacer
// says must start every frame at the tick 1 ms steps would, with about one
// wake a frame, whatever the frame cost and however late SDL's wait ends.
#include "platform/sdl/sdl_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ticks.h"

using platform::kFrameInterval;
using platform::kFramePeriod;
using platform::sdl::EventWaitLength;
using platform::sdl::FramePacer;
using platform::sdl::kMicrosecondsPerTick;

namespace {

uint64_t TickAt(int64_t microseconds) { return uint64_t(microseconds / kMicrosecondsPerTick); }

// How late the waits end, in microseconds.
struct Machine {
  // Past its whole milliseconds, SDL's wait for events ends this late (it
  // counts from an unknown point in the current millisecond).
  int64_t eventWaitLate = 0;
  // The n-th sleep ends oversleep(n) late.
  std::function<int64_t(int)> oversleep = [](int) { return int64_t(0); };
};

struct LoopRun {
  std::vector<uint64_t> starts;  // ticks
  int wakes = 0;
};

enum class Waits { Paced, OneMillisecondSteps };

// The game's loop for `frames` frames, frame n costing work(n) us.
LoopRun Play(Waits waits, const std::function<int64_t(int)>& work, int frames,
             const Machine& machine = {}) {
  FramePacer pacer;
  int64_t now = 1'000'000;
  uint64_t lastBegan = TickAt(now) - 60;
  LoopRun run;
  int sleeps = 0;
  while (int(run.starts.size()) < frames) {
    if (TickAt(now) - lastBegan > kFrameInterval) {
      lastBegan = TickAt(now);
      run.starts.push_back(lastBegan);
      now += work(int(run.starts.size()) - 1);
      pacer.FrameShown();
      continue;
    }
    const int64_t wake = waits == Waits::Paced
                             ? pacer.Wake(now)
                             : int64_t(TickAt(now) + 1) * kMicrosecondsPerTick;
    const int length = EventWaitLength(now, wake);
    if (length > 0) {
      now += length * kMicrosecondsPerTick + machine.eventWaitLate;
      ++run.wakes;
    }
    if (now < wake) {
      now = wake + machine.oversleep(sleeps++);
      ++run.wakes;
    }
    pacer.WaitEnded(now, wake, false);
  }
  return run;
}

std::vector<uint64_t> Intervals(const std::vector<uint64_t>& starts) {
  std::vector<uint64_t> intervals;
  for (size_t i = 1; i < starts.size(); ++i) intervals.push_back(starts[i] - starts[i - 1]);
  return intervals;
}

uint64_t MedianInterval(const std::vector<uint64_t>& starts) {
  std::vector<uint64_t> intervals = Intervals(starts);
  std::nth_element(intervals.begin(), intervals.begin() + long(intervals.size() / 2),
                   intervals.end());
  return intervals[intervals.size() / 2];
}

struct WorkCase {
  const char* name;
  std::function<int64_t(int)> work;
};

void PrintTo(const WorkCase& c, std::ostream* out) { *out << c.name; }

const WorkCase kWork[] = {
    // A still menu draws nothing new: its frames cost a fraction of a tick,
    // which a wake anywhere in its tick would add to every frame.
    {"StillMenu", [](int) { return int64_t(460); }},
    {"Play", [](int) { return int64_t(3'000); }},
    {"Heavy", [](int) { return int64_t(12'000); }},
    // A start at 100 ms a frame must not hold later frames at 100 ms.
    {"SlowStart", [](int f) { return int64_t(f < 8 ? 100'000 : 2'000); }},
    {"NowAndThenLate", [](int f) { return int64_t(f % 37 == 0 ? 40'000 : 3'000); }},
};

class Pacing : public ::testing::TestWithParam<WorkCase> {};

TEST_P(Pacing, StartsEveryFrameAtTheTickOfOneMillisecondSteps) {
  constexpr int kFrames = 300;
  for (const int64_t late : {0, 300, 999}) {
    const Machine machine{late};
    const LoopRun steps = Play(Waits::OneMillisecondSteps, GetParam().work, kFrames, machine);
    const LoopRun paced = Play(Waits::Paced, GetParam().work, kFrames, machine);
    EXPECT_EQ(paced.starts, steps.starts) << "SDL's wait " << late << " us late";
    EXPECT_LT(paced.wakes, steps.wakes) << "SDL's wait " << late << " us late";
  }
}

INSTANTIATE_TEST_SUITE_P(Work, Pacing, ::testing::ValuesIn(kWork),
                         [](const auto& info) { return std::string(info.param.name); });

// Light frames leave some 16 ms of waiting: at most SDL's wait and one sleep
// a frame, and each frame begins exactly kFramePeriod ticks after the last.
TEST(PacingOfLightFrames, WakesAtMostTwiceAFrameAndKeepsThePeriod) {
  constexpr int kFrames = 300;
  for (const int64_t late : {0, 300, 999}) {
    const LoopRun paced = Play(Waits::Paced, kWork[0].work, kFrames, Machine{late});
    // The first frame comes at once, so the second is due before a frame began.
    EXPECT_LE(paced.wakes, 2 * kFrames + int(kFramePeriod)) << "SDL's wait " << late << " us late";
    const std::vector<uint64_t> intervals = Intervals(paced.starts);
    EXPECT_EQ(std::count(intervals.begin(), intervals.end(), kFramePeriod),
              long(intervals.size()))
        << "SDL's wait " << late << " us late";
  }
}

// On a loaded machine a sleep now and then runs a millisecond or more over.
// An overslept frame begins late, but the frames after it must not: most
// still begin kFramePeriod ticks apart, as with 1 ms steps.
TEST(PacingOfOversleptWaits, KeepsTheGamesRate) {
  constexpr int kFrames = 600;
  const auto light = kWork[0].work;
  const std::vector<std::pair<const char*, std::function<int64_t(int)>>> cases{
      {"every third sleep 1 ms over", [](int n) { return int64_t(n % 3 == 0 ? 1'000 : 0); }},
      {"most sleeps 1 ms over", [](int n) { return int64_t(n % 7 != 0 ? 1'000 : 0); }},
      {"now and then 5 ms over", [](int n) { return int64_t(n % 11 == 0 ? 5'000 : 0); }},
      {"every sleep 1.2 ms over", [](int) { return int64_t(1'200); }},
  };
  for (const auto& [name, oversleep] : cases) {
    const Machine machine{300, oversleep};
    const LoopRun steps = Play(Waits::OneMillisecondSteps, light, kFrames, machine);
    const LoopRun paced = Play(Waits::Paced, light, kFrames, machine);
    EXPECT_LE(MedianInterval(paced.starts), MedianInterval(steps.starts)) << name;
    EXPECT_EQ(MedianInterval(paced.starts), kFramePeriod) << name;
    EXPECT_LT(paced.wakes, steps.wakes / 4) << name;
  }
}

// SDL's wait ends up to a millisecond past its length, so it is asked to end
// a millisecond before the wake, and never for less than nothing.
TEST(EventWaitLength, EndsAMillisecondBeforeTheWake) {
  EXPECT_EQ(EventWaitLength(0, 17'020), 16);
  EXPECT_EQ(EventWaitLength(500, 17'020), 15);
  EXPECT_EQ(EventWaitLength(16'500, 17'020), 0);
  EXPECT_EQ(EventWaitLength(17'500, 17'020), 0);
}

}  // namespace
