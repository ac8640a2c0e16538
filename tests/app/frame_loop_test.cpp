/*
 * Each case drives the whole game through the headless platform and judges it by what that
 * platform recorded: flip ticks, pixels, message boxes, attempt counts and the exit code. A case
 * first resets the headless state, then registers its flip observer, its scripted frame actions
 * and its forced failures, and only then calls RunGame, which blocks until the game ends. The
 * scripted input or close request is what ends a run that starts up properly, so a case without
 * one has to make start-up fail. The recorded state lives in the platform and not in the test, so
 * it is read after RunGame returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/headless/control.h"
#include "platform/headless/input_control.h"
#include "tests/support/scenario.h"

namespace headless = platform::headless;

namespace {

// Runs the game for `frames` frames from the given start tick and returns the
// tick at which each frame was flipped.
std::vector<uint32_t> FrameTicks(int frames, uint32_t startTick) {
  // The reset has to come first, because the start tick and the two hooks below are part of the
  // headless state.
  headless::Reset();
  headless::SetStartTick(startTick);
  std::vector<uint32_t> ticks;
  // The lambda captures the local vector by reference, which works because RunGame returns before
  // this function does.
  headless::OnFlip([&](const headless::Frame& frame) { ticks.push_back(frame.tick); });
  headless::AtFrame(frames, [] { headless::RequestClose(); });
  EXPECT_EQ(testsupport::RunGame(), 0);
  return ticks;
}

TEST(FrameLoop, FirstFrameRunsAtOnceThenEvery17Milliseconds) {
  const uint32_t start = 5000;
  const std::vector<uint32_t> ticks = FrameTicks(20, start);
  ASSERT_GE(ticks.size(), 20u);
  // A start tick of 5000 therefore gives 5001, 5018, 5035 and so on.
  EXPECT_EQ(ticks[0], start + 1);  // one empty peek before the first frame
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 17u) << i;
}

TEST(FrameLoop, PacingGoesOnWhenTheTickCountWraps) {
  // The start lies 100 ticks below the largest value. With the first frame at start + 1 and 17
  // ticks between frames, the seventh frame would be at start + 103, which wraps to tick 2.
  const uint32_t start = 0xFFFFFFFFu - 100;
  const std::vector<uint32_t> ticks = FrameTicks(20, start);
  ASSERT_GE(ticks.size(), 20u);
  EXPECT_LT(ticks.back(), start);  // wrapped past 2^32 - 1
  // The cast keeps the difference in 32-bit unsigned arithmetic, so the step across the wrap also
  // comes out as 17.
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(uint32_t(ticks[i] - ticks[i - 1]), 17u) << i;
}

// Without the menu's and the options screen's pictures only the two option
// markers are drawn: every other pixel of every frame is the black the frame
// was cleared to, also on the menu after the options screen.
TEST(FrameLoop, FramesAreClearedToBlackAndFlipped) {
  // Right and bottom are exclusive, so each marker is 97 wide and 92 high.
  constexpr platform::Rect kMarkers[] = {{744, 251, 841, 343}, {744, 408, 841, 500}};
  constexpr int kOptionsFrom = 2;
  constexpr int kMenuAgainFrom = 6;
  headless::Reset();
  headless::FailFor(headless::kFailBitmapLoad, "GFX\\BG_Menu.bmp");
  headless::FailFor(headless::kFailBitmapLoad, "GFX\\BG_Options.bmp");
  // The click is spread over two frames, since the button is held from frame 2 and released at
  // frame 4. The back click below follows the same pattern at frames 6 and 8.
  headless::AtFrame(kOptionsFrom, [] {
    headless::MoveCursor(400, 340);  // the options button
    headless::PressButton(0);
  });
  headless::AtFrame(kOptionsFrom + 2, [] { headless::ReleaseButton(0); });
  headless::AtFrame(kMenuAgainFrom, [] {
    headless::MoveCursor(750, 690);  // the back area
    headless::PressButton(0);
  });
  headless::AtFrame(kMenuAgainFrom + 2, [] { headless::ReleaseButton(0); });
  std::vector<int> litOutsideMarkers;
  std::vector<int> litInsideMarkers;
  headless::OnFlip([&](const headless::Frame& frame) {
    int outside = 0, inside = 0;
    for (int32_t y = 0; y < frame.height; ++y) {
      for (int32_t x = 0; x < frame.width; ++x) {
        if (frame.At(x, y) == 0) continue;
        const bool onMarker = std::any_of(std::begin(kMarkers), std::end(kMarkers), [&](auto r) {
          return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        });
        ++(onMarker ? inside : outside);
      }
    }
    litOutsideMarkers.push_back(outside);
    litInsideMarkers.push_back(inside);
  });
  headless::AtFrame(kMenuAgainFrom + 4, [] { headless::RequestClose(); });
  EXPECT_EQ(testsupport::RunGame(), 0);
  // The close request at frame 10 leaves exactly ten flips, with indexes 0 to 9. The per-frame
  // checks below rely on that count.
  ASSERT_EQ(litInsideMarkers.size(), size_t(kMenuAgainFrom + 4));
  EXPECT_EQ(headless::LastFrame().width, 1024);
  EXPECT_EQ(headless::LastFrame().height, 768);
  for (size_t frame = 0; frame < litInsideMarkers.size(); ++frame) {
    SCOPED_TRACE(frame);
    // The options screen shows from the very frame of the first press up to the frame before the
    // second one, so frames 2 to 5 have lit markers and the others have none.
    const bool options = int(frame) >= kOptionsFrom && int(frame) < kMenuAgainFrom;
    EXPECT_EQ(litOutsideMarkers[frame], 0);
    EXPECT_EQ(litInsideMarkers[frame] > 0, options);
  }
  EXPECT_EQ(headless::WindowTitle(), "Zozez");
}

TEST(FrameLoop, QuitMessageWithAnyCodeEndsTheGameWithZero) {
  headless::Reset();
  // Frames 0 and 1 are flipped before the message is posted. The code 42 must not reach the return
  // value.
  headless::AtFrame(2, [] { platform::PostQuitMessage(42); });
  EXPECT_EQ(testsupport::RunGame(), 0);
  EXPECT_EQ(headless::FlippedFrameCount(), 2);
}

TEST(FrameLoop, MessagesGoBeforeFramesAndStopTheClock) {
  headless::Reset();
  std::vector<uint32_t> ticks;
  headless::OnFlip([&](const headless::Frame& frame) { ticks.push_back(frame.tick); });
  headless::AtFrame(2, [] {
    // All 500 messages are handled between two flips, yet the next flip is still only 17 ticks
    // later. A loop that spent a frame or clock time on each message would fail here.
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
  // The assertion on the size stops the test before an empty list is indexed.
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
