/*
 * Checks where a sprite draws its surface, how it cuts the picture at the screen's edges, which
 * pixels it skips and when it gives its surface up. Most tests fill a surface with a value per
 * position, move it into the sprite, clear the back buffer, draw once and compare the whole buffer
 * with a computed picture. Stray pixels outside the expected area therefore fail a test just as
 * missing ones do. Ownership is followed through the platform's count of live surfaces.
 */
#include "graphics/sprite.h"

#include <gtest/gtest.h>

#include "tests/graphics/pixel_check.h"
#include "tests/support/display_fixture.h"

namespace {

using pixel_check::Nothing;
using pixel_check::PatternSurface;
using pixel_check::Placed;
using pixel_check::Shows;

// The size of the picture and the screen position of its top left corner, which may be negative or
// far off the screen.
struct ClipCase {
  const char* name;
  int32_t width;
  int32_t height;
  int32_t x;
  int32_t y;
};

void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

// Each picture must land exactly where it would without clipping, cut at the
// screen's edges; one that lies wholly outside or only touches the screen
// from outside leaves the back buffer as it was.
const ClipCase kClipCases[] = {
    {"Inside", 100, 50, 200, 300},
    {"PastLeftEdge", 100, 50, -30, 10},
    {"PastRightAndBottomEdges", 100, 50, 1000, 740},
    {"TouchesLeftFromOutside", 100, 50, -100, 10},
    {"LastColumnAtLeft", 100, 50, -99, 10},
    {"TouchesRightFromOutside", 100, 50, 1024, 10},
    {"FirstColumnAtRight", 100, 50, 1023, 10},
    {"TouchesTopFromOutside", 100, 50, 10, -50},
    {"LastRowAtTop", 100, 50, 10, -49},
    {"TouchesBottomFromOutside", 100, 50, 10, 768},
    {"FirstRowAtBottom", 100, 50, 10, 767},
    {"PastTopLeftCorner", 100, 50, -40, -20},
    {"FarOutside", 100, 50, -2000000000, 2000000000},
    {"AtTheLargestPositions", 100, 50, 2147483600, 2147483600},
    {"LargerThanScreen", 1100, 800, -10, -10},
};

class SpriteClipTest : public DisplayFixture, public ::testing::WithParamInterface<ClipCase> {};

// The cases come in pairs around each edge. At x = -100 a picture 100 wide ends right before
// column 0 and nothing shows, while at -99 its column 99 appears at screen column 0. At 2147483600
// the right edge, 2147483700, no longer fits in 32 bits, so a wrapped sum could make the picture
// look visible. The 1100x800 picture at (-10, -10) is cut on all four sides at once.
TEST_P(SpriteClipTest, DrawsTheVisiblePartInPlace) {
  const ClipCase& clip = GetParam();
  Sprite sprite;
  sprite.SetSurface(PatternSurface(display, clip.width, clip.height));
  sprite.SetPosition(clip.x, clip.y);
  display.ClearBackBuffer(pixel_check::kBackground);

  sprite.Draw(display.GetBackBuffer());

  // Placed adds position and size in 64 bits, so the expectation itself stays correct for the
  // largest positions.
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), Placed(clip.x, clip.y, clip.width, clip.height)));
}

INSTANTIATE_TEST_SUITE_P(Positions, SpriteClipTest, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs under both pixel layouts, because the key colour has a different 16-bit value in each.
class SpriteKeyTest : public DisplayFixture,
                      public ::testing::WithParamInterface<platform::PixelLayout> {
 protected:
  platform::PixelLayout Layout() const override { return GetParam(); }
};

TEST_P(SpriteKeyTest, MagentaPixelsLeaveTheDestinationAsItWas) {
  OwnedSurface picture = PatternSurface(display, 4, 4);
  // ColorKey follows the layout detected for this run, so the value is asked for here instead of
  // being written as a constant.
  picture->SetPixel(1, 2, static_cast<uint16_t>(ColorKey()));
  Sprite sprite;
  sprite.SetSurface(std::move(picture));
  sprite.SetPosition(10, 20);
  display.ClearBackBuffer(pixel_check::kBackground);

  sprite.Draw(display.GetBackBuffer());

  const auto placed = Placed(10, 20, 4, 4);
  // Source pixel (1, 2) drawn at (10, 20) lands on (11, 22), the one place inside the picture
  // where the background must remain.
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), [&](int32_t x, int32_t y) {
    return x == 11 && y == 22 ? pixel_check::kBackground : placed(x, y);
  }));
}

INSTANTIATE_TEST_SUITE_P(Layouts, SpriteKeyTest,
                         ::testing::Values(platform::PixelLayout::Rgb565,
                                           platform::PixelLayout::Xrgb1555),
                         [](const auto& info) {
                           return info.param == platform::PixelLayout::Rgb565 ? "Rgb565"
                                                                              : "Xrgb1555";
                         });

class SpriteTest : public DisplayFixture {};

// Drawing before a surface was ever set has to be harmless and leave the buffer untouched.
TEST_F(SpriteTest, StartsEmptyAndDrawsNothing) {
  Sprite sprite;
  EXPECT_EQ(sprite.GetSurface(), nullptr);
  EXPECT_EQ(sprite.PosX(), 0);
  EXPECT_EQ(sprite.Width(), 0);
  display.ClearBackBuffer(pixel_check::kBackground);

  sprite.Draw(display.GetBackBuffer());

  EXPECT_TRUE(Shows(*display.GetBackBuffer(), Nothing()));
}

TEST_F(SpriteTest, TakesTheSizeOfItsSurfaceAndMovesFromItsPosition) {
  Sprite sprite;
  OwnedSurface picture = PatternSurface(display, 30, 20);
  // Taken before the move, which leaves picture empty. Comparing it later shows that the sprite
  // keeps this very surface and not a copy.
  Surface* held = picture.get();
  sprite.SetSurface(std::move(picture));
  sprite.SetPosition(50, 60);
  // The offset is added to the position already set: 50 - 4 = 46 and 60 + 7 = 67.
  sprite.MoveBy(-4, 7);
  display.ClearBackBuffer(pixel_check::kBackground);

  sprite.Draw(display.GetBackBuffer());

  EXPECT_EQ(sprite.GetSurface(), held);
  EXPECT_EQ(sprite.Width(), 30);
  EXPECT_EQ(sprite.Height(), 20);
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), Placed(46, 67, 30, 20)));
}

// Setting null drops the picture but not the size, so Width and Height cannot tell whether there
// is something to draw; GetSurface can.
TEST_F(SpriteTest, NullSurfaceKeepsTheSizeAndDrawsNothing) {
  Sprite sprite;
  sprite.SetSurface(PatternSurface(display, 30, 20));
  sprite.SetSurface(nullptr);
  display.ClearBackBuffer(pixel_check::kBackground);

  sprite.Draw(display.GetBackBuffer());

  EXPECT_EQ(sprite.GetSurface(), nullptr);
  EXPECT_EQ(sprite.Width(), 30);
  EXPECT_EQ(sprite.Height(), 20);
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), Nothing()));
}

// Covers each way a surface is let go: by ReleaseSurface, by being replaced and by the sprite's
// destruction at the end of the block.
TEST_F(SpriteTest, ReleasesItsSurfaceExactlyOnce) {
  const int before = platform::LiveSurfaceCount();
  {
    Sprite sprite;
    sprite.SetSurface(display.CreateBlankSurface(8, 8));
    EXPECT_EQ(platform::LiveSurfaceCount(), before + 1);
    sprite.ReleaseSurface();
    EXPECT_EQ(platform::LiveSurfaceCount(), before);
    EXPECT_EQ(sprite.GetSurface(), nullptr);
    // A second release finds nothing to free and must not lower the count again.
    sprite.ReleaseSurface();
    sprite.SetSurface(display.CreateBlankSurface(8, 8));
    // Replacing a held surface frees the old one, so the count stays at before + 1 and does not
    // reach before + 2.
    sprite.SetSurface(display.CreateBlankSurface(8, 8));
    EXPECT_EQ(platform::LiveSurfaceCount(), before + 1);
  }
  EXPECT_EQ(platform::LiveSurfaceCount(), before);
}

// A null destination must neither crash the draw nor cost the sprite its surface.
TEST_F(SpriteTest, NullDestinationIsIgnored) {
  Sprite sprite;
  sprite.SetSurface(PatternSurface(display, 8, 8));
  sprite.Draw(nullptr);
  EXPECT_NE(sprite.GetSurface(), nullptr);
}

}  // namespace
