/*
 * Checks how an animated sprite cuts its surface into a grid of frames and steps through them as
 * DrawFrame is called. Tests hand SetupAnimation a surface whose pixels differ by position, so the
 * picture found in the back buffer reveals which frame was drawn and where. Time is counted in
 * DrawFrame calls, not in milliseconds, so the number and order of calls decide each expected
 * result. The back buffer is cleared just before the draws under test, because earlier draws leave
 * their pixels behind.
 */
#include "graphics/animated_sprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/graphics/pixel_check.h"
#include "tests/support/display_fixture.h"

namespace {

using pixel_check::Nothing;
using pixel_check::PatternSurface;
using pixel_check::Placed;
using pixel_check::Shows;

struct Cell {
  int32_t column;
  int32_t row;
};

// The cell a given DrawFrame call (counted from 1) must draw.
struct Step {
  int call;
  Cell cell;
};

// One grid and position with the frames it must show. The surface and frame sizes are inputs,
// while columns and rows are the grid expected from them; 264 / 24 gives 11 columns.
struct SteppingCase {
  const char* name;
  int32_t surfaceWidth;
  int32_t surfaceHeight;
  int32_t frameWidth;
  int32_t frameHeight;
  int32_t frameDelay;
  int32_t x;
  int32_t y;
  int32_t columns;
  int32_t rows;
  // Calls must be strictly ascending, since the test only draws forward and cannot return to an
  // earlier call.
  std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SteppingCase& c, std::ostream* out) { *out << c.name; }

// With delay d, call n shows frame ((n - 1) / d) modulo the frame count, counted along a row
// before moving to the next. For delay 5 and 11 frames, call 55 gives 54 / 5 = 10 and call 56
// gives 11, which wraps to 0. Delay 0 is expected to step like delay 1. A surface 230 wide with
// frames of 113 holds two columns, and the 4 pixels left over never become a frame.
const SteppingCase kSteppingCases[] = {
    {"ElevenFramesDelayFive",
     264,
     24,
     24,
     24,
     5,
     100,
     100,
     11,
     1,
     {{1, {0, 0}},
      {5, {0, 0}},
      {6, {1, 0}},
      {10, {1, 0}},
      {11, {2, 0}},
      {55, {10, 0}},
      {56, {0, 0}}}},
    {"TwoByTwoDelayOneClippedAtTopLeft",
     48,
     48,
     24,
     24,
     1,
     -10,
     -5,
     2,
     2,
     {{1, {0, 0}}, {2, {1, 0}}, {3, {0, 1}}, {4, {1, 1}}, {5, {0, 0}}}},
    {"TwoByTwoDelayZeroClippedAtBottomRight",
     48,
     48,
     24,
     24,
     0,
     1010,
     760,
     2,
     2,
     {{1, {0, 0}}, {2, {1, 0}}, {3, {0, 1}}, {4, {1, 1}}, {5, {0, 0}}}},
    {"PartialStripNeverShown",
     230,
     10,
     113,
     10,
     1,
     300,
     300,
     2,
     1,
     {{1, {0, 0}}, {2, {1, 0}}, {3, {0, 0}}}},
};

class AnimatedSpriteSteppingTest : public DisplayFixture,
                                   public ::testing::WithParamInterface<SteppingCase> {};

TEST_P(AnimatedSpriteSteppingTest, DrawsEachFrameInTurn) {
  const SteppingCase& stepping = GetParam();
  AnimatedSprite sprite;
  sprite.SetupAnimation(PatternSurface(display, stepping.surfaceWidth, stepping.surfaceHeight),
                        stepping.frameWidth, stepping.frameHeight, stepping.frameDelay);
  sprite.SetPosition(stepping.x, stepping.y);
  EXPECT_EQ(sprite.Columns(), stepping.columns);
  EXPECT_EQ(sprite.Rows(), stepping.rows);
  // Width means one frame here, not the whole 264-pixel strip.
  EXPECT_EQ(sprite.Width(), stepping.frameWidth);

  int call = 0;
  // The inner loop makes the unchecked calls and stops with call equal to step.call, so the draw
  // after the clear is exactly that call. Going from step 1 to step 5 it draws calls 2, 3 and 4,
  // and the checked draw is the fifth.
  for (const Step& step : stepping.steps) {
    while (++call < step.call) sprite.DrawFrame(display.GetBackBuffer());
    display.ClearBackBuffer(pixel_check::kBackground);
    sprite.DrawFrame(display.GetBackBuffer());
    EXPECT_TRUE(
        Shows(*display.GetBackBuffer(),
              Placed(stepping.x, stepping.y, stepping.frameWidth, stepping.frameHeight,
                     step.cell.column * stepping.frameWidth, step.cell.row * stepping.frameHeight)))
        << "call " << step.call;
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, AnimatedSpriteSteppingTest, ::testing::ValuesIn(kSteppingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FrameSizeCase {
  const char* name;
  int32_t frameWidth;
  int32_t frameHeight;
};

void PrintTo(const FrameSizeCase& c, std::ostream* out) { *out << c.name; }

// Sizes the game never uses: the grid is empty and nothing is ever drawn.
const FrameSizeCase kUnusableFrameSizes[] = {
    {"ZeroWidth", 0, 24},          {"ZeroHeight", 24, 0},      {"WiderThanSurface", 265, 24},
    {"TallerThanSurface", 24, 25}, {"NegativeWidth", -24, 24},
};

class AnimatedSpriteFrameSizeTest : public DisplayFixture,
                                    public ::testing::WithParamInterface<FrameSizeCase> {};

// One unusable dimension must empty the whole grid: a frame 0 wide and 24 high would still fit one
// row, yet Rows has to be 0 too. Three draws at delay 1 would move the current frame if an empty
// grid advanced.
TEST_P(AnimatedSpriteFrameSizeTest, HasNoGridAndDrawsNothing) {
  AnimatedSprite sprite;
  sprite.SetupAnimation(PatternSurface(display, 264, 24), GetParam().frameWidth,
                        GetParam().frameHeight, 1);
  sprite.SetPosition(100, 100);
  display.ClearBackBuffer(pixel_check::kBackground);

  for (int call = 0; call < 3; ++call) sprite.DrawFrame(display.GetBackBuffer());

  EXPECT_EQ(sprite.Columns(), 0);
  EXPECT_EQ(sprite.Rows(), 0);
  EXPECT_EQ(sprite.CurrentColumn(), 0);
  EXPECT_EQ(sprite.CurrentRow(), 0);
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), Nothing()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnimatedSpriteFrameSizeTest,
                         ::testing::ValuesIn(kUnusableFrameSizes),
                         [](const auto& info) { return std::string(info.param.name); });

class AnimatedSpriteTest : public DisplayFixture {
 protected:
  // Makes calls without checking the picture, to bring the animation to a known frame.
  void Draw(AnimatedSprite& sprite, int calls) {
    for (int call = 0; call < calls; ++call) sprite.DrawFrame(display.GetBackBuffer());
  }
};

// DrawFrame draws first and advances afterwards, so seven draws at delay 1 show columns 0 to 6 and
// leave 7 current. Column 7 does not exist in the new grid of 48 / 24 = 2 columns, hence the
// position has to restart at 0. The surface count proves that only the second surface is still
// held.
TEST_F(AnimatedSpriteTest, SetupAgainStartsAtTheFirstFrameOfTheNewGrid) {
  const int before = platform::LiveSurfaceCount();
  AnimatedSprite sprite;
  sprite.SetupAnimation(PatternSurface(display, 264, 24), 24, 24, 1);
  Draw(sprite, 7);
  ASSERT_EQ(sprite.CurrentColumn(), 7);
  sprite.ReleaseSurface();
  sprite.SetupAnimation(PatternSurface(display, 48, 24), 24, 24, 1);
  sprite.SetPosition(100, 100);
  display.ClearBackBuffer(pixel_check::kBackground);

  sprite.DrawFrame(display.GetBackBuffer());

  EXPECT_EQ(sprite.Columns(), 2);
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), Placed(100, 100, 24, 24)));
  EXPECT_EQ(sprite.CurrentColumn(), 1);
  EXPECT_EQ(platform::LiveSurfaceCount(), before + 1);
}

// Five invisible draws use up the delay of the first frame, so the sixth must show column 1, whose
// pixels start at 24 in the surface. Clipping the picture away must not pause the animation.
TEST_F(AnimatedSpriteTest, AdvancesWhileOutsideTheScreen) {
  AnimatedSprite sprite;
  sprite.SetupAnimation(PatternSurface(display, 264, 24), 24, 24, 5);
  sprite.SetPosition(2000, 100);
  display.ClearBackBuffer(pixel_check::kBackground);
  Draw(sprite, 5);
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), Nothing()));

  sprite.SetPosition(100, 100);
  sprite.DrawFrame(display.GetBackBuffer());

  EXPECT_TRUE(Shows(*display.GetBackBuffer(), Placed(100, 100, 24, 24, 24, 0)));
}

// The grid outlives the released surface: three calls at delay 1 go from (0, 0) through (1, 0) and
// (0, 1) to (1, 1).
TEST_F(AnimatedSpriteTest, AdvancesWithoutASurface) {
  AnimatedSprite sprite;
  sprite.SetupAnimation(PatternSurface(display, 48, 48), 24, 24, 1);
  sprite.ReleaseSurface();
  display.ClearBackBuffer(pixel_check::kBackground);

  Draw(sprite, 3);

  EXPECT_EQ(sprite.CurrentColumn(), 1);
  EXPECT_EQ(sprite.CurrentRow(), 1);
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), Nothing()));
}

TEST_F(AnimatedSpriteTest, FramesAreColourKeyed) {
  OwnedSurface frames = PatternSurface(display, 48, 24);
  // Pixel (30, 5) lies in the second frame, which starts at column 24, so it is local pixel (6, 5)
  // and lands at (106, 105) on the screen. It has to be set before the surface is moved into the
  // sprite.
  frames->SetPixel(30, 5, static_cast<uint16_t>(ColorKey()));
  AnimatedSprite sprite;
  sprite.SetupAnimation(std::move(frames), 24, 24, 1);
  sprite.SetPosition(100, 100);
  // Gets past the first frame; the clear that follows removes its pixels, which would otherwise
  // show through the keyed hole.
  Draw(sprite, 1);
  display.ClearBackBuffer(pixel_check::kBackground);

  sprite.DrawFrame(display.GetBackBuffer());

  const auto placed = Placed(100, 100, 24, 24, 24, 0);
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), [&](int32_t x, int32_t y) {
    return x == 106 && y == 105 ? pixel_check::kBackground : placed(x, y);
  }));
}

}  // namespace
