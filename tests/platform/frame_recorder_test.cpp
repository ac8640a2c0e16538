// What the back buffer's frame recorder spares: the fill of the whole
// buffer that a later opaque copy hides, the draws that repeat the frame
// before, and the rectangles that cannot have changed since it.
#include "platform/common/frame_recorder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/internal/surface_access.h"
#include "platform/surface.h"
#include "tests/support/numbered_surface.h"

using platform::kFastCopyNoColorKey;
using platform::kFastCopySourceColorKey;
using platform::OwnedSurface;
using platform::PixelLayout;
using platform::Rect;
using platform::Surface;
using platform::SurfaceAccess;

namespace {

constexpr uint16_t kKey = 0xF81F;
constexpr uint16_t kBlack = 0;
constexpr int32_t kSize = 16;

// A numbered surface keyed with kKey; with keyHoles, every third pixel is the key.
OwnedSurface Picture(int32_t width, int32_t height, bool keyHoles) {
  OwnedSurface surface = testsupport::Numbered(width, height);
  for (int32_t y = 0; y < height && keyHoles; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if ((x + y) % 3 == 0) surface->SetPixel(x, y, kKey);
    }
  }
  surface->SetColorKey(kKey, kKey);
  return surface;
}

std::vector<uint16_t> Pixels(Surface& surface) {
  std::vector<uint16_t> pixels(size_t(surface.Width()) * size_t(surface.Height()));
  surface.ReadPixels(pixels.data());
  return pixels;
}

// A primary surface's back buffer, whose shown copy is brought up to date
// with only the changed rectangles after every frame.
struct ShownBackBuffer {
  OwnedSurface primary = Surface::Create(64, 48, PixelLayout::Rgb565);
  Surface* back = nullptr;
  std::vector<uint16_t> shown = std::vector<uint16_t>(64 * 48);
  std::vector<Rect> lastChanged;

  ShownBackBuffer() {
    SurfaceAccess::AttachBackBuffer(*primary, Surface::Create(64, 48, PixelLayout::Rgb565));
    primary->GetAttachedBackBuffer(back);
  }
  std::vector<Rect> TakeChanged() { return SurfaceAccess::Recorder(*back)->TakeChanged(); }
  void Show() {
    lastChanged = TakeChanged();
    const std::vector<uint16_t> now = Pixels(*back);
    for (const Rect& r : lastChanged) {
      for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) shown[y * 64 + x] = now[y * 64 + x];
      }
    }
  }
};

struct HiddenFillCase {
  const char* name;
  bool keyHoles;
  uint32_t flags;
  Rect from;
  int32_t x, y;
};

void PrintTo(const HiddenFillCase& c, std::ostream* out) { *out << c.name; }

class WholeFill : public ::testing::TestWithParam<HiddenFillCase> {};

// The same fill and copy onto a plain surface and onto a back buffer,
// where the fill may wait, in a frame after one that drew something else:
// equal pixels, before and after the frame is taken.
TEST_P(WholeFill, LooksTheSameWhetherOrNotACopyHidesIt) {
  const HiddenFillCase& c = GetParam();
  OwnedSurface source = Picture(64, 48, c.keyHoles);
  OwnedSurface reference = Surface::Create(64, 48, PixelLayout::Rgb565);
  ShownBackBuffer screen;
  OwnedSurface before = Picture(64, 48, false);
  screen.back->FastCopy(0, 0, before.get(), Rect{0, 0, 64, 48}, kFastCopyNoColorKey);
  screen.Show();
  reference->ColorFill(nullptr, kBlack);
  screen.back->ColorFill(nullptr, kBlack);
  ASSERT_EQ(reference->FastCopy(c.x, c.y, source.get(), c.from, c.flags), 0);
  ASSERT_EQ(screen.back->FastCopy(c.x, c.y, source.get(), c.from, c.flags), 0);
  EXPECT_EQ(Pixels(*screen.back), Pixels(*reference));
  screen.Show();
  EXPECT_EQ(screen.shown, Pixels(*reference));
}

INSTANTIATE_TEST_SUITE_P(
    Copies, WholeFill,
    ::testing::Values(
        HiddenFillCase{"OpaqueOverAll", false, kFastCopyNoColorKey, {0, 0, 64, 48}, 0, 0},
        HiddenFillCase{
            "KeyedWithoutKeyPixels", false, kFastCopySourceColorKey, {0, 0, 64, 48}, 0, 0},
        HiddenFillCase{"KeyedWithKeyPixels", true, kFastCopySourceColorKey, {0, 0, 64, 48}, 0, 0},
        HiddenFillCase{"UnkeyedWithKeyPixels", true, kFastCopyNoColorKey, {0, 0, 64, 48}, 0, 0},
        HiddenFillCase{"OverPart", false, kFastCopyNoColorKey, {0, 0, 8, 8}, 4, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeFillWaiting, IsMadeBeforeTheBackBufferIsReadOrCopiedFrom) {
  ShownBackBuffer read;
  read.back->ColorFill(nullptr, 0x1234);
  EXPECT_EQ(read.back->GetPixel(3, 3), 0x1234);
  ShownBackBuffer copied;
  copied.back->ColorFill(nullptr, 0x4321);
  OwnedSurface destination = Picture(kSize, kSize, false);
  destination->FastCopy(0, 0, copied.back, Rect{0, 0, 4, 4}, kFastCopyNoColorKey);
  EXPECT_EQ(destination->GetPixel(2, 2), 0x4321);
  EXPECT_EQ(destination->GetPixel(5, 5), 100 * 5 + 5 + 1);
}

// A scene like play's: a clear, a background, a keyed sprite that moves now
// and then, another whose picture changes, draws that swap order, a small
// fill, and frames that draw nothing. Kinds 0 to 7 pick what a frame does.
struct Scene {
  OwnedSurface background = Picture(64, 48, false);
  OwnedSurface sprite = Picture(10, 8, true);
  OwnedSurface changing = Picture(6, 6, true);
  int32_t spriteX = 5;

  void ChangeSources(uint32_t kind, uint32_t draw) {
    if (kind == 3) spriteX = int32_t(draw % 50);
    if (kind == 4) changing->SetPixel(int32_t(draw % 6), 2, uint16_t(draw % 500));
  }
  void Draw(uint32_t kind, Surface& target) {
    if (kind == 0) return;
    if (kind != 1) target.ColorFill(nullptr, kBlack);
    if (kind != 2) target.FastCopy(0, 0, background.get(), Rect{0, 0, 64, 48}, kFastCopyNoColorKey);
    const Rect band{2, 2, 9, 9};
    if (kind == 5) target.ColorFill(&band, 0x3333);
    Surface* first = kind == 6 ? changing.get() : sprite.get();
    Surface* second = kind == 6 ? sprite.get() : changing.get();
    target.FastCopy(kind == 6 ? 20 : spriteX, 30, first, Rect{0, 0, first->Width(), 6},
                    kFastCopySourceColorKey);
    target.FastCopy(kind == 6 ? spriteX : 20, 33, second, Rect{0, 0, second->Width(), 6},
                    kFastCopySourceColorKey);
  }
};

// After every frame the back buffer (which holds back a frame that repeats
// the last and skips a hidden clear) equals a plain surface given the same
// drawing, and the shown copy, updated only inside the changed rectangles,
// equals both; a frame that repeats the draws of the one before, or draws
// nothing, changes nothing.
TEST(ChangedRects, BringTheShownFrameUpToTheBackBufferEveryFrame) {
  ShownBackBuffer screen;
  OwnedSurface plain = Surface::Create(64, 48, PixelLayout::Rgb565);
  Scene scene;
  uint32_t random = 7;
  uint32_t kind = 7;
  for (int frame = 0; frame < 600; ++frame) {
    SCOPED_TRACE(frame);
    random = random * 1103515245u + 12345u;
    const uint32_t draw = random >> 16;
    const bool repeat = frame > 0 && draw % 4 == 0;
    if (!repeat) {
      kind = (draw >> 3) % 8;
      scene.ChangeSources(kind, draw >> 6);
    }
    scene.Draw(kind, *plain);
    scene.Draw(kind, *screen.back);
    screen.Show();
    ASSERT_EQ(Pixels(*screen.back), Pixels(*plain));
    ASSERT_EQ(screen.shown, Pixels(*screen.back));
    if (repeat || kind == 0) {
      EXPECT_TRUE(screen.lastChanged.empty());
    }
  }
}

// Draws held back while a frame repeats the last must all run when
// something makes part of them run early: a source changing or going after
// its draw, or the back buffer being read in the middle of the frame.
struct EarlyRunCase {
  const char* name;
  void (*interrupt)(OwnedSurface& sprite, Surface& back);
};

void PrintTo(const EarlyRunCase& c, std::ostream* out) { *out << c.name; }

class HeldDrawsRunEarly : public ::testing::TestWithParam<EarlyRunCase> {};

// The interrupted frame repeats the one before, or differs from it after
// the interruption; either way it shows the sprite as it was when drawn.
TEST_P(HeldDrawsRunEarly, TheFrameStillShowsEveryDraw) {
  for (const int32_t otherX : {30, 40}) {
    SCOPED_TRACE(otherX == 30 ? "repeating" : "differing");
    ShownBackBuffer screen;
    OwnedSurface sprite = Picture(10, 8, true);
    OwnedSurface other = Picture(6, 6, true);
    auto drawFrame = [&](Surface& target, bool interrupt, int32_t x) {
      target.ColorFill(nullptr, kBlack);
      target.FastCopy(5, 5, sprite.get(), Rect{0, 0, 10, 8}, kFastCopySourceColorKey);
      if (interrupt) GetParam().interrupt(sprite, *screen.back);
      target.FastCopy(x, 20, other.get(), Rect{0, 0, 6, 6}, kFastCopySourceColorKey);
    };
    drawFrame(*screen.back, false, 30);
    screen.Show();
    OwnedSurface expected = Surface::Create(64, 48, PixelLayout::Rgb565);
    drawFrame(*expected, false, otherX);
    drawFrame(*screen.back, true, otherX);
    screen.Show();
    EXPECT_EQ(Pixels(*screen.back), Pixels(*expected));
    EXPECT_EQ(screen.shown, Pixels(*expected));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, HeldDrawsRunEarly,
    ::testing::Values(
        EarlyRunCase{"SourceChangesAfterItsDraw",
                     [](OwnedSurface& sprite, Surface&) { sprite->SetPixel(1, 1, 0x0F0F); }},
        EarlyRunCase{"SourceFilledAfterItsDraw",
                     [](OwnedSurface& sprite, Surface&) { sprite->ColorFill(nullptr, 0x0F0F); }},
        EarlyRunCase{"SourceReleasedAfterItsDraw",
                     [](OwnedSurface& sprite, Surface&) {
                       sprite.reset();
                       sprite = Picture(10, 8, true);
                     }},
        EarlyRunCase{"BackBufferReadMidFrame",
                     [](OwnedSurface&, Surface& back) { back.GetPixel(0, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangedRects, AreTheWholeBufferFirstAndAfterTooManyDraws) {
  ShownBackBuffer screen;
  Scene scene;
  scene.Draw(7, *screen.back);
  const std::vector<Rect> whole{Rect{0, 0, 64, 48}};
  EXPECT_EQ(screen.TakeChanged(), whole);
  for (int i = 0; i < 300; ++i) screen.back->SetPixel(i % 64, 40, uint16_t(i));
  EXPECT_EQ(screen.TakeChanged(), whole);
}

}  // namespace
