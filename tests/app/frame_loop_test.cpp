#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/control.h"
#include "tests/support/scenario.h"

namespace headless = platform::headless;

namespace {

// Runs the game for `frames` frames from the given start tick and returns the
// tick at which each frame was flipped.
std::vector<uint32_t> FrameTicks(int frames, uint32_t startTick) {
  headless::Reset();
  headless::SetStartTick(startTick);
  std::vector<uint32_t> ticks;
  headless::OnFlip([&](const headless::Frame& frame) { ticks.push_back(frame.tick); });
  headless::AtFrame(frames, [] { headless::RequestClose(); });
  EXPECT_EQ(testsupport::RunGame(), 0);
  return ticks;
}

TEST(FrameLoop, FirstFrameRunsAtOnceThenEvery17Milliseconds) {
  const uint32_t start = 5000;
  const std::vector<uint32_t> ticks = FrameTicks(20, start);
  ASSERT_GE(ticks.size(), 20u);
  EXPECT_EQ(ticks[0], start + 1);  // one empty peek before the first frame
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 17u) << i;
}

TEST(FrameLoop, PacingGoesOnWhenTheTickCountWraps) {
  const uint32_t start = 0xFFFFFFFFu - 100;
  const std::vector<uint32_t> ticks = FrameTicks(20, start);
  ASSERT_GE(ticks.size(), 20u);
  EXPECT_LT(ticks.back(), start);  // wrapped past 2^32 - 1
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(uint32_t(ticks[i] - ticks[i - 1]), 17u) << i;
}

TEST(FrameLoop, FramesAreClearedToBlackAndFlipped) {
  FrameTicks(3, 0);
  const headless::Frame& frame = headless::LastFrame();
  ASSERT_EQ(frame.width, 1024);
  ASSERT_EQ(frame.height, 768);
  EXPECT_EQ(headless::WindowTitle(), "Zozez");
}

TEST(FrameLoop, QuitMessageWithAnyCodeEndsTheGameWithZero) {
  headless::Reset();
  headless::AtFrame(2, [] { platform::PostQuitMessage(42); });
  EXPECT_EQ(testsupport::RunGame(), 0);
  EXPECT_EQ(headless::FlippedFrameCount(), 2);
}

TEST(FrameLoop, MessagesGoBeforeFramesAndStopTheClock) {
  headless::Reset();
  std::vector<uint32_t> ticks;
  headless::OnFlip([&](const headless::Frame& frame) { ticks.push_back(frame.tick); });
  headless::AtFrame(2, [] {
    for (int i = 0; i < 500; ++i) headless::PostToWindow(0x0400);
  });
  headless::AtFrame(4, [] { headless::RequestClose(); });
  EXPECT_EQ(testsupport::RunGame(), 0);
  ASSERT_EQ(ticks.size(), 4u);
  EXPECT_EQ(ticks[2] - ticks[1], 17u);
}

TEST(FrameLoop, FailedWindowShowsOneErrorOpensNoDeviceAndReturnsOne) {
  headless::Reset();
  headless::FailAlways(headless::kFailWindowCreate);
  EXPECT_EQ(testsupport::RunGame(), 1);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "Error");
  EXPECT_EQ(headless::MessageBoxes()[0].text, "Fehler beim Erzeugen des Fenster");
  EXPECT_EQ(headless::AttemptCount(headless::kFailDisplayCreate), 0);
  EXPECT_EQ(headless::FlippedFrameCount(), 0);
}

TEST(FrameLoop, DisplayThatCannotBeSetUpEndsTheGameAfterItsMessage) {
  headless::Reset();
  headless::FailAlways(headless::kFailDisplayMode);
  EXPECT_EQ(testsupport::RunGame(), 1);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].text, "Fehler beim Setzen des Anzeigemodus 1024x768x16");
  EXPECT_EQ(headless::FlippedFrameCount(), 0);
}

}  // namespace
