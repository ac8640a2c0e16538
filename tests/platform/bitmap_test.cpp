/*
 * Writes small BMP files into a GFX folder, loads them through platform::LoadBitmapFile, and
 * checks either the decoded pixels or the refusal. Good pictures come from BmpBytes and the
 * Checker pattern, and PixelOf reads the result back from the native surface for comparison. Bad
 * ones are made by cutting a good file short or overwriting single header fields with WithField
 * and WithU32. Refusals are judged by a null bitmap, and for files that exist but are unusable
 * also by the one stderr line that StderrLinesOf collects.
 */
#include "platform/bitmap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/control.h"
#include "platform/internal/native_pixels.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/posix.h"

using testsupport::BmpBytes;
using testsupport::Color;
using testsupport::WriteBytes;

namespace {

// Odd squares are magenta and even ones encode their own position, so a swapped axis or flipped
// row shows up: (1, 0) is 255, 0, 255 and (1, 1) is 40, 40, 7. Positions stay distinct only while
// 40 times the coordinate fits a byte, so up to 6.
Color Checker(int x, int y) {
  return (x + y) % 2 ? Color{255, 0, 255} : Color{uint8_t(40 * x), uint8_t(40 * y), 7};
}

// Needs a surface with four bytes per pixel and a position inside it. The row is found by pitch,
// which counts bytes and may include padding, and SDL_GetRGB makes the result independent of the
// channel order.
Color PixelOf(const platform::Bitmap& bitmap, int x, int y) {
  SDL_Surface* pixels = platform::NativeSurface(bitmap);
  const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
  uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
  uint8_t r, g, b;
  SDL_GetRGB(value, pixels->format, &r, &g, &b);
  return Color{r, g, b};
}

class BitmapFile : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Reset();
    platform::headless::SetLanguage(texts::Language::English);  // the reasons pinned below
    std::filesystem::create_directory("GFX");
  }
  // A member, so it exists before SetUp creates GFX and lasts until the test body is done.
  testsupport::TempWorkingDir dir;
};

TEST_F(BitmapFile, LoadsAtItsOwnSizeWithBackslashNames) {
  WriteBytes("GFX/Pic.bmp", BmpBytes(3, 2, Checker));
  platform::OwnedBitmap bitmap = platform::LoadBitmapFile("GFX\\Pic.bmp", 3, 2);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(platform::GetBitmapInfo(*bitmap).width, 3);
  EXPECT_EQ(platform::GetBitmapInfo(*bitmap).height, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const Color expected = Checker(x, y), actual = PixelOf(*bitmap, x, y);
      EXPECT_EQ(actual.red, expected.red);
      EXPECT_EQ(actual.green, expected.green);
      EXPECT_EQ(actual.blue, expected.blue);
    }
  }
}

// An image editor that saves the font writes a 124-byte header (convert
// does); the picture loads as the generated one does, pixel for pixel.
TEST_F(BitmapFile, TheFontSavedByAnImageEditorLoadsAlike) {
  SKIP_WITHOUT_POSIX("convert runs on the build machine");
  const char* data = std::getenv("ZOZEZ_DATA_DIR");
  ASSERT_NE(data, nullptr);
  std::filesystem::copy_file(std::filesystem::path(data) / "GFX" / "Font.bmp", "GFX/Font.bmp");
  ASSERT_EQ(std::system("convert GFX/Font.bmp GFX/Saved.bmp"), 0) << "ImageMagick's convert";
  const std::vector<uint8_t> saved = testsupport::ReadBytes("GFX/Saved.bmp");
  ASSERT_GE(saved.size(), 18u);
  // Bytes 14 and 15 are the low half of the info header's size field. Accepting 108 or more admits
  // both the 108-byte and the 124-byte header.
  EXPECT_GE(saved[14] | saved[15] << 8, 108) << "convert wrote the old 40-byte header";
  const platform::OwnedBitmap generated = platform::LoadBitmapFile("GFX\\Font.bmp", 0, 0);
  const platform::OwnedBitmap resaved = platform::LoadBitmapFile("GFX\\Saved.bmp", 0, 0);
  ASSERT_NE(generated, nullptr);
  ASSERT_NE(resaved, nullptr);
  const platform::BitmapInfo size = platform::GetBitmapInfo(*generated);
  ASSERT_EQ(platform::GetBitmapInfo(*resaved).width, size.width);
  ASSERT_EQ(platform::GetBitmapInfo(*resaved).height, size.height);
  // Counted instead of expected pixel by pixel, so a mismatch gives one failure with its extent.
  int differing = 0;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const Color a = PixelOf(*generated, x, y), b = PixelOf(*resaved, x, y);
      differing += a.red != b.red || a.green != b.green || a.blue != b.blue;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(BitmapFile, ScalesToTheSizeAskedFor) {
  WriteBytes("GFX/Pic.bmp", BmpBytes(2, 2, Checker));
  platform::OwnedBitmap bitmap = platform::LoadBitmapFile("GFX\\Pic.bmp", 6, 4);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 6);
  EXPECT_EQ(bitmap->Height(), 4);
  // Each source pixel becomes a block 3 wide and 2 high, so (5, 3) comes from (1, 1) with green
  // 40. Column 3 is the first of the right half, where blending with the left neighbour would
  // lower the red below 255.
  EXPECT_EQ(PixelOf(*bitmap, 5, 3).green, Checker(1, 1).green);
  EXPECT_EQ(PixelOf(*bitmap, 3, 0).red, 255);  // (1, 0) is magenta
}

// The bytes with a little-endian field of `size` bytes replaced.
std::vector<uint8_t> WithField(std::vector<uint8_t> bytes, size_t offset, size_t size,
                               uint32_t value) {
  // Lowest byte first: 16000 is written as 80 3E 00 00 in hex. The vector is a copy, so the
  // caller's good file stays usable for the next variant, and at() throws if the field would run
  // past the end.
  for (size_t i = 0; i < size; ++i) bytes.at(offset + i) = uint8_t(value >> (8 * i));
  return bytes;
}

std::vector<uint8_t> WithU32(std::vector<uint8_t> bytes, size_t offset, uint32_t value) {
  return WithField(std::move(bytes), offset, 4, value);
}

// A 1-bit picture: the smallest file for a given pixel count.
std::vector<uint8_t> OneBitBmp(int width, int height) {
  std::vector<uint8_t> bytes = BmpBytes(1, 1, Checker);
  // Rows are padded to 32 bits: 4096 pixels take 512 bytes, 4097 take 516.
  const uint32_t rowBytes = (uint32_t(width) + 31) / 32 * 4;
  // The pixels follow 54 bytes of headers and a palette of two 4-byte colours.
  const uint32_t offset = 54 + 2 * 4;
  bytes.resize(offset);
  bytes = WithU32(WithU32(WithU32(bytes, 10, offset), 18, uint32_t(width)), 22, uint32_t(height));
  // The file size, the depth of 1 bit and the palette count must agree with the new layout, so
  // that only the pixel count can be the reason for a refusal.
  bytes =
      WithU32(WithField(WithU32(bytes, 2, offset + rowBytes * uint32_t(height)), 28, 2, 1), 46, 2);
  bytes = WithU32(WithU32(bytes, 54, 0x000000), 58, 0xFFFFFF);
  bytes.resize(offset + rowBytes * uint32_t(height), 0x5A);
  return bytes;
}

// The lines written to stderr while `load` runs.
template <typename Load>
std::vector<std::string> StderrLinesOf(Load load) {
  // The capture must be ended by GetCapturedStderr before another one starts, so calls to this
  // helper cannot be nested.
  testing::internal::CaptureStderr();
  load();
  std::istringstream output(testing::internal::GetCapturedStderr());
  std::vector<std::string> lines;
  for (std::string line; std::getline(output, line);) lines.push_back(line);
  return lines;
}

TEST_F(BitmapFile, MissingOrMalformedFilesGiveNothingAndOneLineNamingTheFile) {
  const std::vector<uint8_t> good = BmpBytes(4, 4, Checker);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 70);
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'X';
  // Each entry breaks one thing. HugeClaim promises 256,000,000 pixels in 94 bytes, HeightIntMin
  // is a height whose negation does not fit an int, and 4097 x 1024 lies 1024 pixels above the
  // bound of 4,194,304.
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> files = {
      {"Truncated", truncated},
      {"BadMagic", badMagic},
      {"HeaderOnly", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"HugeClaim",
       WithU32(WithU32(std::vector<uint8_t>(good.begin(), good.begin() + 94), 18, 16000), 22,
               16000)},
      {"ZeroWidth", WithU32(good, 18, 0)},
      {"HeightIntMin", WithU32(good, 22, 0x80000000u)},
      {"PixelsPastEnd", WithU32(good, 10, uint32_t(good.size()) - 4)},
      {"PixelsInsideTheHeaders", WithU32(good, 10, 14 + 40 - 1)},
      {"OneMorePixelThanTwoKSquared", OneBitBmp(4097, 1024)},
      {"OddDepth", WithField(good, 28, 2, 7)},
      {"Compressed", WithU32(good, 30, 1)},
      {"Empty", {}},
  };
  for (const auto& [name, bytes] : files) {
    const std::string path = std::string("GFX/") + name + ".bmp";
    WriteBytes(path, bytes);
    const auto lines = StderrLinesOf(
        [&] { EXPECT_EQ(platform::LoadBitmapFile(path.c_str(), 4, 4), nullptr) << name; });
    ASSERT_EQ(lines.size(), 1u) << name;
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  }
  EXPECT_EQ(platform::LoadBitmapFile("GFX\\Missing.bmp", 4, 4), nullptr);
  EXPECT_EQ(platform::LoadBitmapFile(nullptr, 4, 4), nullptr);
  EXPECT_TRUE(platform::headless::MessageBoxes().empty());
}

// Up to 2048 x 2048 pixels' worth; the game's largest picture is 1600 x 768.
TEST_F(BitmapFile, APictureAtThePixelBoundLoads) {
  WriteBytes("GFX/Big.bmp", OneBitBmp(4096, 1024));
  platform::OwnedBitmap bitmap = platform::LoadBitmapFile("GFX\\Big.bmp", 0, 0);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 4096);
  EXPECT_EQ(bitmap->Height(), 1024);
}

// A FIFO without a writer would block an ordinary open for ever.
TEST_F(BitmapFile, AFifoADeviceOrAFolderInPlaceOfTheFileIsAMissingFile) {
  SKIP_WITHOUT_POSIX("Windows has no FIFO that could stand in for a data file, nor /dev/zero");
  // SIGALRM's default action kills the whole test process, so the alarm is cancelled after the
  // loop to spare later tests.
  alarm(20);  // a blocked open ends the test instead of hanging it
  ASSERT_EQ(mkfifo("GFX/Fifo.bmp", 0600), 0);
  std::filesystem::create_directory("GFX/Folder.bmp");
  for (const char* path : {"GFX/Fifo.bmp", "GFX/Folder.bmp", "/dev/zero"}) {
    const auto lines =
        StderrLinesOf([&] { EXPECT_EQ(platform::LoadBitmapFile(path, 4, 4), nullptr) << path; });
    ASSERT_EQ(lines.size(), 1u) << path;
    EXPECT_NE(lines[0].find(std::string(path) + ": not a regular file"), std::string::npos)
        << lines[0];
  }
  alarm(0);
}

TEST_F(BitmapFile, LoadFailureSwitchRefusesOneFile) {
  WriteBytes("GFX/Pic.bmp", BmpBytes(2, 2, Checker));
  platform::headless::FailFor(platform::headless::kFailBitmapLoad, "GFX\\Pic.bmp");
  EXPECT_EQ(platform::LoadBitmapFile("GFX\\Pic.bmp", 2, 2), nullptr);
  // The same file loads under its other spelling, which shows that the refusal above came from the
  // switch and not from the file.
  EXPECT_NE(platform::LoadBitmapFile("GFX/Pic.bmp", 2, 2), nullptr);
}

}  // namespace
