// The crosshair cursor file: one 32 × 32 image with its hot spot at the centre.
#include "data_reader.h"

namespace {

constexpr std::size_t kEntryAt = 6;
constexpr std::size_t kImageAt = 22;
constexpr std::uint32_t kSize = 32;

// True when the AND mask keeps the screen pixel, i.e. the cursor is clear there.
bool IsClear(const art::Bytes& file, int x, int y) {
  const std::size_t maskAt = kImageAt + 40 + kSize * kSize * 4;
  const std::size_t row = maskAt + (kSize - 1 - static_cast<std::size_t>(y)) * 4;
  return (file[row + static_cast<std::size_t>(x) / 8] & (0x80 >> (x % 8))) != 0;
}

TEST(Cursor, IsOneCursorImageWithItsHotSpotAtTheCentre) {
  const art::Bytes file = art_test::DataFileBytes("Crosshair2.cur");
  ASSERT_EQ(file.size(), kImageAt + 40 + kSize * kSize * 4 + kSize * 4);
  EXPECT_EQ(art::ReadU16(file, 0), 0u);
  EXPECT_EQ(art::ReadU16(file, 2), 2u);  // cursor, not icon
  EXPECT_EQ(art::ReadU16(file, 4), 1u);
  EXPECT_EQ(file[kEntryAt], kSize);
  EXPECT_EQ(file[kEntryAt + 1], kSize);
  EXPECT_EQ(art::ReadU16(file, kEntryAt + 4), 16u);
  EXPECT_EQ(art::ReadU16(file, kEntryAt + 6), 16u);
  EXPECT_EQ(art::ReadU32(file, kEntryAt + 8), file.size() - kImageAt);
  EXPECT_EQ(art::ReadU32(file, kEntryAt + 12), kImageAt);
}

TEST(Cursor, ImageIsA32BitDibWithDoubledHeight) {
  const art::Bytes file = art_test::DataFileBytes("Crosshair2.cur");
  ASSERT_GE(file.size(), kImageAt + 40);
  EXPECT_EQ(art::ReadU32(file, kImageAt), 40u);
  EXPECT_EQ(art::ReadU32(file, kImageAt + 4), kSize);
  EXPECT_EQ(art::ReadU32(file, kImageAt + 8), 2 * kSize);
  EXPECT_EQ(art::ReadU16(file, kImageAt + 14), 32u);
}

TEST(Cursor, CrosshairCoversTheHotSpotAndLeavesTheCornersClear) {
  const art::Bytes file = art_test::DataFileBytes("Crosshair2.cur");
  ASSERT_EQ(file.size(), kImageAt + 40 + kSize * kSize * 4 + kSize * 4);
  EXPECT_FALSE(IsClear(file, 16, 16));
  for (int corner : {0, 31}) {
    EXPECT_TRUE(IsClear(file, corner, 0));
    EXPECT_TRUE(IsClear(file, corner, 31));
  }
  // Symmetric about the hot spot, so it points exactly where the shot lands.
  for (int d = 1; d <= 14; ++d) {
    EXPECT_EQ(IsClear(file, 16 - d, 16), IsClear(file, 16 + d, 16)) << d;
    EXPECT_EQ(IsClear(file, 16, 16 - d), IsClear(file, 16, 16 + d)) << d;
  }
}

}  // namespace
