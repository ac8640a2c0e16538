/*
 * Builds small .cur files in memory, hands them to the cursor parser and loader, and compares the
 * result with values worked out from the same formulas. The picture helpers give a pixel its
 * palette index, colour, alpha and mask bit; CursorFile writes these as bytes and Expected turns
 * them into the colour a reader must give, so changing a formula moves both sides together. The
 * refusal cases damage a good file in place, which ties their byte offsets to the order in which
 * CursorFile writes its fields. The last tests load from paths on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cursor.h"
#include "platform/internal/cursor_image.h"
#include "tests/support/byte_writer.h"
#include "tests/support/posix.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A 3 x 2 picture: odd, so every row but the 32-bit ones is padded.
constexpr int kWidth = 3;
constexpr int kHeight = 2;
// Six bytes of directory and one 16-byte entry come before the picture header.
constexpr size_t kHeaderAt = 22;

using testsupport::PutU16;
using testsupport::PutU32;
using testsupport::SetU32;

uint32_t PaletteSize(int bits) { return bits <= 8 ? 1u << bits : 0; }
// Pixels use indices up to 5, which gives 0xC86907. From 7 on the red product no longer fits its
// byte, so a larger picture would need other factors.
uint32_t PaletteColour(uint32_t index) { return (index * 40) << 16 | (255 - index * 30) << 8 | 7; }
// Counts pixels row by row and wraps at the palette's size: at 1 bit the top row is 0, 1, 0 and
// the next 1, 0, 1. Call it for palette depths only, since PaletteSize gives 0 above 8 bits and
// the remainder would divide by zero.
uint32_t IndexAt(int x, int y, int bits) { return uint32_t(x + kWidth * y) % PaletteSize(bits); }
uint32_t DirectColour(int x, int y) {
  return uint32_t(10 * x + 1) << 16 | uint32_t(20 * y + 2) << 8 | 33;
}
// Zero at the masked corner and at least 0x80 elsewhere, for example 0xA1 at (2, 1).
uint32_t AlphaAt(int x, int y) { return x == 0 && y == 0 ? 0 : 0x80u + uint32_t(x * 16 + y); }
bool Masked(int x, int y) { return x == 0 && y == 0; }

// The colour the reader must give for a pixel of the picture of that depth.
uint32_t Expected(int x, int y, int bits, bool alpha) {
  // Comes before the mask test because real alpha keeps the colour under a clear pixel: (0, 0) is
  // 0x00010221 here, but plain 0 where the mask decides.
  if (bits == 32 && alpha) return AlphaAt(x, y) << 24 | DirectColour(x, y);
  if (Masked(x, y)) return 0;
  const uint32_t colour = bits >= 24 ? DirectColour(x, y) : PaletteColour(IndexAt(x, y, bits));
  return 0xFF000000u | colour;
}

void PutPixelRow(Bytes& out, int y, int bits, bool alpha) {
  const size_t start = out.size();
  uint32_t packed = 0;
  int used = 0;
  for (int x = 0; x < kWidth; ++x) {
    const uint32_t colour = DirectColour(x, y);
    if (bits >= 24) {
      out.insert(out.end(), {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16)});
      if (bits == 32) out.push_back(uint8_t(alpha ? AlphaAt(x, y) : 0));
      continue;
    }
    // The leftmost pixel ends in the highest bits: at 4 bits the second row's 3, 4, 5 become 0x34
    // and then 0x50, the last one shifted up after the loop.
    packed = packed << bits | IndexAt(x, y, bits);
    used += bits;
    if (used == 8) {
      out.push_back(uint8_t(packed));
      packed = 0;
      used = 0;
    }
  }
  if (used > 0) out.push_back(uint8_t(packed << (8 - used)));
  while ((out.size() - start) % 4 != 0) out.push_back(0);
}

void PutMaskRow(Bytes& out, int y) {
  uint8_t bits = 0;
  for (int x = 0; x < kWidth; ++x) {
    if (Masked(x, y)) bits |= uint8_t(0x80 >> x);
  }
  out.insert(out.end(), {bits, 0, 0, 0});
}

// A .cur file as a writer of them makes it: directory, header, palette,
// rows bottom up, then the AND mask.
Bytes CursorFile(int bits, bool alpha = true, bool withMask = true) {
  Bytes picture;
  PutU32(picture, 40);
  PutU32(picture, kWidth);
  // The header's height counts colour rows and mask rows together, so it is 4 for this picture,
  // even when the mask is left out.
  PutU32(picture, kHeight * 2);
  PutU16(picture, 1);
  PutU16(picture, uint32_t(bits));
  // These zeros include the compression and the count of colours used; a zero count stands for the
  // full palette of the depth, 16 entries at 4 bits.
  for (int i = 0; i < 6; ++i) PutU32(picture, 0);
  for (uint32_t i = 0; i < PaletteSize(bits); ++i) PutU32(picture, PaletteColour(i));
  for (int y = kHeight - 1; y >= 0; --y) PutPixelRow(picture, y, bits, alpha);
  for (int y = kHeight - 1; y >= 0 && withMask; --y) PutMaskRow(picture, y);
  Bytes file;
  PutU16(file, 0);
  PutU16(file, 2);
  PutU16(file, 1);
  file.insert(file.end(), {uint8_t(kWidth), uint8_t(kHeight), 0, 0});
  PutU16(file, 2);  // hot spot (2, 1)
  PutU16(file, 1);
  PutU32(file, uint32_t(picture.size()));
  PutU32(file, uint32_t(kHeaderAt));
  file.insert(file.end(), picture.begin(), picture.end());
  return file;
}

struct GoodFile {
  const char* name;
  int bits;
  bool alpha;
  bool withMask;
};
void PrintTo(const GoodFile& value, std::ostream* out) { *out << value.name; }

class GoodCursorFile : public ::testing::TestWithParam<GoodFile> {};

TEST_P(GoodCursorFile, GivesEveryPixelAndTheHotSpot) {
  const GoodFile& file = GetParam();
  const auto cursor = platform::ParseCursorFile(CursorFile(file.bits, file.alpha, file.withMask));
  ASSERT_TRUE(cursor.has_value());
  EXPECT_EQ(cursor->width, kWidth);
  EXPECT_EQ(cursor->height, kHeight);
  EXPECT_EQ(cursor->hotSpotX, 2);
  EXPECT_EQ(cursor->hotSpotY, 1);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(cursor->At(x, y), Expected(x, y, file.bits, file.alpha)) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, GoodCursorFile,
                         ::testing::Values(GoodFile{"OneBit", 1, false, true},
                                           GoodFile{"FourBits", 4, false, true},
                                           GoodFile{"EightBits", 8, false, true},
                                           GoodFile{"TwentyFourBits", 24, false, true},
                                           GoodFile{"ThirtyTwoBitsWithAlpha", 32, true, true},
                                           GoodFile{"ThirtyTwoBitsNoMask", 32, true, false},
                                           GoodFile{"ThirtyTwoBitsAlphaFromMask", 32, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadFile {
  const char* name;
  int bits;
  std::function<void(Bytes&)> spoil;
};
void PrintTo(const BadFile& value, std::ostream* out) { *out << value.name; }

class BadCursorFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadCursorFile, GivesNoCursor) {
  Bytes file = CursorFile(GetParam().bits);
  GetParam().spoil(file);
  EXPECT_FALSE(platform::ParseCursorFile(file).has_value());
}

// PictureBeyondTheFile also covers 32-bit wrap-around: 0xFFFFFFF0 plus the 72 picture bytes is 56,
// which would seem to lie inside the 94-byte file. A hot spot at x = 3 is the first column outside
// the picture, and a palette of 2 is too short for indices that reach 5.
INSTANTIATE_TEST_SUITE_P(
    Spoilt, BadCursorFile,
    ::testing::Values(
        BadFile{"Empty", 32, [](Bytes& f) { f.clear(); }},
        BadFile{"CutInTheDirectory", 32, [](Bytes& f) { f.resize(10); }},
        BadFile{"CutInTheHeader", 32, [](Bytes& f) { f.resize(kHeaderAt + 20); }},
        BadFile{"CutInTheMaskOfAPaletteFile", 8, [](Bytes& f) { f.pop_back(); }},
        BadFile{"AnIconNotACursor", 32, [](Bytes& f) { f[2] = 1; }},
        BadFile{"NoPictures", 32, [](Bytes& f) { f[4] = 0; }},
        BadFile{"PictureClaimsMoreThanTheFile", 32, [](Bytes& f) { SetU32(f, 14, 1u << 30); }},
        BadFile{"PictureBeyondTheFile", 32, [](Bytes& f) { SetU32(f, 18, 0xFFFFFFF0u); }},
        BadFile{"HotSpotOffThePicture", 32, [](Bytes& f) { f[10] = kWidth; }},
        BadFile{"HeaderWidthDiffers", 32, [](Bytes& f) { SetU32(f, kHeaderAt + 4, 300); }},
        BadFile{"HeightNotDoubled", 32, [](Bytes& f) { SetU32(f, kHeaderAt + 8, kHeight); }},
        BadFile{"SixteenBits", 32, [](Bytes& f) { f[kHeaderAt + 14] = 16; }},
        BadFile{"Compressed", 32, [](Bytes& f) { f[kHeaderAt + 16] = 3; }},
        BadFile{"PaletteLargerThanTheDepth", 4, [](Bytes& f) { f[kHeaderAt + 32] = 17; }},
        BadFile{"IndexBeyondAShortPalette", 4, [](Bytes& f) { f[kHeaderAt + 32] = 2; }},
        BadFile{"PngPicture", 32,
                [](Bytes& f) {
                  const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
                  std::copy(std::begin(png), std::end(png), f.begin() + kHeaderAt);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadCursorFromFile, GivesNullForAMissingFileAndTheCursorForAGoodOne) {
  EXPECT_EQ(platform::LoadCursorFromFile("no such folder\\Missing.cur"), nullptr);
  const std::string path = ::testing::TempDir() + "zozez_cursor_test.cur";
  const Bytes bytes = CursorFile(24);
  testsupport::WriteBytes(path, bytes);
  const platform::CursorObject* cursor = platform::LoadCursorFromFile(path.c_str());
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->At(1, 0), Expected(1, 0, 24, false));
  std::remove(path.c_str());
}

TEST(LoadCursorFromFile, GivesNullAtOnceForAFifoOrAFolder) {
  SKIP_WITHOUT_POSIX("Windows has no FIFO that could stand in for a data file");
  alarm(20);  // a blocked open ends the test instead of hanging it
  const std::string fifo = ::testing::TempDir() + "zozez_cursor_fifo.cur";
  // mkfifo fails if the path exists, as it may after a run that ended early.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, ::testing::TempDir()}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::LoadCursorFromFile(path.c_str()), nullptr) << path;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Zozez: cannot load " + path + ": not a regular file\n");
  }
  std::remove(fifo.c_str());
  // A pending alarm would end whichever test is running when the 20 seconds are up.
  alarm(0);
}

TEST(LoadCursorFromFile, ReadsTheGamesCrosshairFromTheDataFolder) {
  const platform::CursorObject* cursor = platform::LoadCursorFromFile("Crosshair2.cur");
  ASSERT_NE(cursor, nullptr);
  EXPECT_LT(cursor->hotSpotX, cursor->width);
  EXPECT_LT(cursor->hotSpotY, cursor->height);
}

}  // namespace
