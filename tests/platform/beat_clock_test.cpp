// The browser page's clock under the game's frame rule: the message loop's
// check (a frame when more than 16 whole milliseconds of the tick count have
// passed) run against display beats of several rates, with the loop's wakes
// late by a jittering amount after each beat.
#include "platform/web/beat_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kFrameIntervalMs = 16;
constexpr uint32_t kFrameRule = 16;  // app/main_window.cpp's rule, in whole ms
constexpr int kBeats = 600;

struct Display {
  const char* name;
  double hz;
  int beatsPerFrame;  // the rule in real time: the first beat more than 16 ms on
};

// Runs the loop for kBeats beats; returns the beats that showed a frame.
std::vector<int> FramedBeats(const Display& display, double wakeJitterMs) {
  platform::BeatClock clock(kFrameIntervalMs);
  const double period = 1000.0 / display.hz;
  uint32_t lastFrameTick = clock.Ticks(0) - 60;
  std::vector<int> framed;
  for (int beat = 1; beat <= kBeats; ++beat) {
    const double beatAt = 1000 + beat * period;
    // A late wake, between 0.1 ms and 0.1 + jitter ms after the beat.
    const double now = beatAt + 0.1 + wakeJitterMs * std::fmod(beat * 0.618034, 1.0);
    clock.Woke(beatAt, now);
    const uint32_t tick = clock.Ticks(now);
    if (tick - lastFrameTick <= kFrameRule) continue;
    lastFrameTick = tick;
    clock.FrameShown();
    framed.push_back(beat);
  }
  return framed;
}

void PrintTo(const Display& display, std::ostream* out) { *out << display.name; }

class BeatClockTest : public testing::TestWithParam<Display> {};

TEST_P(BeatClockTest, AFrameRunsOnEveryDueBeatAndOnNoOther) {
  for (const double jitter : {0.0, 2.0}) {
    const std::vector<int> framed = FramedBeats(GetParam(), jitter);
    ASSERT_FALSE(framed.empty());
    std::vector<int> gaps;
    for (size_t i = 1; i < framed.size(); ++i) gaps.push_back(framed[i] - framed[i - 1]);
    EXPECT_EQ(gaps, std::vector<int>(gaps.size(), GetParam().beatsPerFrame))
        << GetParam().name << ", wakes jittering by " << jitter << " ms";
  }
}

TEST_P(BeatClockTest, TheClockNeverRunsBackAndStaysNearRealTime) {
  platform::BeatClock clock(kFrameIntervalMs);
  const double period = 1000.0 / GetParam().hz;
  uint32_t lastFrameTick = 0;
  uint32_t lastTick = 0;
  for (int beat = 1; beat <= kBeats; ++beat) {
    const double now = beat * period + 0.5;
    clock.Woke(now - 0.5, now);
    const uint32_t tick = clock.Ticks(now);
    ASSERT_GE(tick, lastTick);
    lastTick = tick;
    if (tick - lastFrameTick > kFrameRule) {
      lastFrameTick = tick;
      clock.FrameShown();
    }
  }
  // At most one whole millisecond gained per frame, and only what the rule needs.
  const double frames = kBeats / double(GetParam().beatsPerFrame);
  const double realPerFrame = period * GetParam().beatsPerFrame;
  EXPECT_LE(clock.Ahead(), frames * std::max(0.0, kFrameRule + 1 - realPerFrame) + 1);
}

INSTANTIATE_TEST_SUITE_P(Displays, BeatClockTest,
                         testing::Values(Display{"60Hz", 60, 1}, Display{"59_94Hz", 59.94, 1},
                                         Display{"50Hz", 50, 1}, Display{"75Hz", 75, 2},
                                         Display{"90Hz", 90, 2}, Display{"120Hz", 120, 2},
                                         Display{"144Hz", 144, 3}),
                         [](const testing::TestParamInfo<Display>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
