/*
 * Copies, fills and stretches small 16-bit surfaces and checks the results pixel by pixel. Most
 * tests draw from a numbered source, where the pixel at (x, y) holds 100 * y + x + 1, onto a
 * destination flooded with one background value. A single pixel then tells which source pixel
 * landed there, and the number of background pixels left tells how much was drawn. A refused call
 * has to return a negative result and leave that number unchanged. The last tests cover creation
 * itself: sizes, channel masks and the count of live surfaces.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/numbered_surface.h"

using platform::kFastCopyNoColorKey;
using platform::kFastCopySourceColorKey;
using platform::OwnedSurface;
using platform::PixelLayout;
using platform::Rect;
using platform::Surface;
using testsupport::Numbered;

namespace {

// Neither this nor the background can be mistaken for a numbered pixel: the largest number in a 10
// by 10 source is 100 * 9 + 9 + 1 = 910, and 0x1111 is 4369.
constexpr uint16_t kKey = 0xF81F;
constexpr uint16_t kBackground = 0x1111;

// The null rectangle fills the whole surface. The size must be one that Create accepts, since the
// result is used at once.
OwnedSurface Filled(int32_t width, int32_t height, uint16_t value) {
  OwnedSurface surface = Surface::Create(width, height, PixelLayout::Rgb565);
  surface->ColorFill(nullptr, value);
  return surface;
}

// Adds each comparison as 0 or 1, over the full width and height.
int CountPixels(Surface& surface, uint16_t value) {
  int count = 0;
  for (int32_t y = 0; y < surface.Height(); ++y) {
    for (int32_t x = 0; x < surface.Width(); ++x) count += surface.GetPixel(x, y) == value;
  }
  return count;
}

// One copy that must fail. x and y are where its top left corner would land in the destination;
// source is left, top, right, bottom, with right and bottom exclusive.
struct RefusedCopy {
  const char* name;
  int32_t x, y;
  Rect source;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const RefusedCopy& copy, std::ostream* out) { *out << copy.name; }

class FastCopyRefusal : public ::testing::TestWithParam<RefusedCopy> {};

TEST_P(FastCopyRefusal, DrawsNothingAndFails) {
  OwnedSurface source = Numbered(10, 10);
  OwnedSurface destination = Filled(20, 20, kBackground);
  const RefusedCopy& copy = GetParam();
  EXPECT_LT(destination->FastCopy(copy.x, copy.y, source.get(), copy.source, kFastCopyNoColorKey),
            0);
  // 400 is the whole 20 by 20 destination: a copy that crosses an edge is refused outright, not
  // clipped to the part that fits.
  EXPECT_EQ(CountPixels(*destination, kBackground), 400);
}

// Each case breaks one bound of a 10 by 10 source and a 20 by 20 destination.
// DestinationPastRight, for example, would end at 11 + 10 = 21, and SourceEmpty has left and right
// both at 3. The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    OutsideEitherSurface, FastCopyRefusal,
    ::testing::Values(RefusedCopy{"SourcePastRight", 0, 0, {5, 0, 11, 5}},
                      RefusedCopy{"SourcePastBottom", 0, 0, {0, 5, 5, 11}},
                      RefusedCopy{"SourceNegative", 0, 0, {-1, 0, 5, 5}},
                      RefusedCopy{"SourceEmpty", 0, 0, {3, 3, 3, 8}},
                      RefusedCopy{"DestinationPastRight", 11, 0, {0, 0, 10, 10}},
                      RefusedCopy{"DestinationPastBottom", 0, 11, {0, 0, 10, 10}},
                      RefusedCopy{"DestinationNegative", -1, 0, {0, 0, 10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FastCopy, RightAndBottomEdgesAreExclusive) {
  OwnedSurface source = Numbered(10, 10);
  OwnedSurface destination = Filled(20, 20, kBackground);
  // The source rectangle is (2, 3) to (10, 10), so 8 columns and 7 rows are drawn. Source (2, 3),
  // number 303, lands on (10, 10), and source (9, 9), number 910, on (17, 16).
  ASSERT_EQ(destination->FastCopy(10, 10, source.get(), Rect{2, 3, 12 - 2, 13 - 3}, 0),
            platform::kOk);
  EXPECT_EQ(destination->GetPixel(10, 10), 100 * 3 + 2 + 1);
  EXPECT_EQ(destination->GetPixel(17, 16), 100 * 9 + 9 + 1);
  EXPECT_EQ(CountPixels(*destination, kBackground), 400 - 8 * 7);
  // A copy that ends exactly at the destination's edge fits.
  EXPECT_EQ(destination->FastCopy(10, 10, source.get(), Rect{0, 0, 10, 10}, 0), platform::kOk);
}

TEST(FastCopy, SourceColorKeySkipsKeyPixelsOnlyWhenAsked) {
  OwnedSurface source = Numbered(4, 1);
  source->SetPixel(1, 0, kKey);
  source->SetColorKey(kKey, kKey);
  OwnedSurface keyed = Filled(4, 1, kBackground);
  OwnedSurface plain = Filled(4, 1, kBackground);
  keyed->FastCopy(0, 0, source.get(), Rect{0, 0, 4, 1}, kFastCopySourceColorKey);
  plain->FastCopy(0, 0, source.get(), Rect{0, 0, 4, 1}, kFastCopyNoColorKey);
  EXPECT_EQ(keyed->GetPixel(0, 0), 1);
  // The key pixel is left out, so the background shows through, while the unkeyed copy below
  // carries the key value over like any other.
  EXPECT_EQ(keyed->GetPixel(1, 0), kBackground);
  EXPECT_EQ(keyed->GetPixel(2, 0), 3);
  EXPECT_EQ(plain->GetPixel(1, 0), kKey);
  // The keyed source can still be read and copied again after a keyed copy.
  EXPECT_EQ(source->GetPixel(1, 0), kKey);
  plain->FastCopy(0, 0, source.get(), Rect{0, 0, 4, 1}, kFastCopySourceColorKey);
  EXPECT_EQ(plain->GetPixel(1, 0), kKey);
}

TEST(ColorFill, FillsTheRectangleOnlyAndRefusesOutside) {
  OwnedSurface surface = Filled(8, 8, kBackground);
  // Columns 2 to 4 of row 3, three pixels: (4, 3) is the last one inside and (5, 3) the first one
  // outside.
  const Rect area{2, 3, 5, 4};
  ASSERT_EQ(surface->ColorFill(&area, 0x0042), platform::kOk);
  EXPECT_EQ(CountPixels(*surface, 0x0042), 3);
  EXPECT_EQ(surface->GetPixel(4, 3), 0x0042);
  EXPECT_EQ(surface->GetPixel(5, 3), kBackground);
  // Reaches column 8 of a surface whose last is 7. Clipping would paint four pixels and raise the
  // count from 3 to 7.
  const Rect outside{6, 6, 9, 8};
  EXPECT_LT(surface->ColorFill(&outside, 0x0042), 0);
  EXPECT_EQ(CountPixels(*surface, 0x0042), 3);
}

TEST(StretchCopy, ScalesByNearestNeighbourWithoutColorKey) {
  OwnedSurface source = Numbered(2, 2);
  source->SetPixel(1, 1, kKey);
  source->SetColorKey(kKey, kKey);
  OwnedSurface destination = Filled(4, 4, kBackground);
  // Null rectangles stand for the whole of both surfaces, so each source pixel becomes a 2 by 2
  // block. The key pixel at (1, 1) has to appear in the lower right block although the source has
  // a color key set.
  ASSERT_EQ(destination->StretchCopy(nullptr, source.get(), nullptr), platform::kOk);
  const std::vector<uint16_t> expected = {1,   1,   2,    2,    1,   1,   2,    2,
                                          101, 101, kKey, kKey, 101, 101, kKey, kKey};
  for (int32_t i = 0; i < 16; ++i)
    EXPECT_EQ(destination->GetPixel(i % 4, i / 4), expected[size_t(i)]);
}

TEST(StretchCopy, RefusesRectanglesOutsideTheirSurface) {
  OwnedSurface source = Numbered(2, 2);
  OwnedSurface destination = Filled(4, 4, kBackground);
  // Too wide for the 4 by 4 destination; the next one is too tall for the 2 by 2 source. Each is
  // paired with a null rectangle, so just one side is at fault.
  const Rect tooWide{0, 0, 5, 4};
  const Rect tooTall{0, 0, 2, 3};
  EXPECT_LT(destination->StretchCopy(&tooWide, source.get(), nullptr), 0);
  EXPECT_LT(destination->StretchCopy(nullptr, source.get(), &tooTall), 0);
  EXPECT_EQ(CountPixels(*destination, kBackground), 16);
}

TEST(Surface, DescribesItsSizeAndLayoutMasks) {
  OwnedSurface wide = Surface::Create(128, 32, PixelLayout::Rgb565);
  OwnedSurface narrow = Surface::Create(3, 5, PixelLayout::Xrgb1555);
  platform::SurfaceDescription description;
  wide->GetDescription(description);
  EXPECT_EQ(description.width, 128u);
  EXPECT_EQ(description.height, 32u);
  EXPECT_EQ(description.pixelFormat.redMask, 0xF800u);
  EXPECT_EQ(description.pixelFormat.greenMask, 0x07E0u);
  narrow->GetDescription(description);
  EXPECT_EQ(description.width, 3u);
  // With five bits per channel red starts one bit lower than in Rgb565, and the top bit belongs to
  // no channel.
  EXPECT_EQ(description.pixelFormat.redMask, 0x7C00u);
  EXPECT_EQ(description.pixelFormat.greenMask, 0x03E0u);
  EXPECT_EQ(description.pixelFormat.blueMask, 0x001Fu);
}

TEST(Surface, RefusesSizesThatCannotBeMadeAndCountsLiveOnes) {
  // Compared against a starting count, so surfaces that are alive elsewhere do not matter.
  const int before = platform::LiveSurfaceCount();
  EXPECT_EQ(Surface::Create(0, 10, PixelLayout::Rgb565), nullptr);
  EXPECT_EQ(Surface::Create(10, -1, PixelLayout::Rgb565), nullptr);
  // Both sides are positive, but at two bytes a pixel this would take 2^41 bytes, more than a
  // 32-bit size can hold.
  EXPECT_EQ(Surface::Create(1 << 20, 1 << 20, PixelLayout::Rgb565), nullptr);
  {
    // The inner scope ends both owners, which must bring the count back down.
    OwnedSurface a = Surface::Create(1, 1, PixelLayout::Rgb565);
    OwnedSurface b = Surface::Create(1, 1, PixelLayout::Rgb565);
    EXPECT_EQ(platform::LiveSurfaceCount(), before + 2);
  }
  EXPECT_EQ(platform::LiveSurfaceCount(), before);
}

}  // namespace
