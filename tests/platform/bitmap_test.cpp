#include "platform/bitmap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/control.h"
#include "platform/internal/native_pixels.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"

using testsupport::BmpBytes;
using testsupport::Color;
using testsupport::WriteFile;

namespace {

Color Checker(int x, int y) {
  return (x + y) % 2 ? Color{255, 0, 255} : Color{uint8_t(40 * x), uint8_t(40 * y), 7};
}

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
    std::filesystem::create_directory("GFX");
  }
  testsupport::TempWorkingDir dir;
};

TEST_F(BitmapFile, LoadsAtItsOwnSizeWithBackslashNames) {
  WriteFile("GFX/Pic.bmp", BmpBytes(3, 2, Checker));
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

TEST_F(BitmapFile, ScalesToTheSizeAskedFor) {
  WriteFile("GFX/Pic.bmp", BmpBytes(2, 2, Checker));
  platform::OwnedBitmap bitmap = platform::LoadBitmapFile("GFX\\Pic.bmp", 6, 4);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 6);
  EXPECT_EQ(bitmap->Height(), 4);
  EXPECT_EQ(PixelOf(*bitmap, 5, 3).green, Checker(1, 1).green);
  EXPECT_EQ(PixelOf(*bitmap, 3, 0).red, 255);  // (1, 0) is magenta
}

// The bytes with a little-endian field of `size` bytes replaced.
std::vector<uint8_t> WithField(std::vector<uint8_t> bytes, size_t offset, size_t size,
                               uint32_t value) {
  for (size_t i = 0; i < size; ++i) bytes.at(offset + i) = uint8_t(value >> (8 * i));
  return bytes;
}

std::vector<uint8_t> WithU32(std::vector<uint8_t> bytes, size_t offset, uint32_t value) {
  return WithField(std::move(bytes), offset, 4, value);
}

TEST_F(BitmapFile, MissingOrMalformedFilesGiveNothing) {
  const std::vector<uint8_t> good = BmpBytes(4, 4, Checker);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 70);
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'X';
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> files = {
      {"Truncated", truncated},
      {"BadMagic", badMagic},
      {"HeaderOnly", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"HugeClaim",
       WithU32(WithU32(std::vector<uint8_t>(good.begin(), good.begin() + 94), 18, 16000), 22,
               16000)},
      {"ZeroWidth", WithU32(good, 18, 0)},
      {"PixelsPastEnd", WithU32(good, 10, uint32_t(good.size()) - 4)},
      {"OddDepth", WithField(good, 28, 2, 7)},
      {"Compressed", WithU32(good, 30, 1)},
      {"Empty", {}},
  };
  for (const auto& [name, bytes] : files) {
    const std::string path = std::string("GFX/") + name + ".bmp";
    WriteFile(path, bytes);
    EXPECT_EQ(platform::LoadBitmapFile(path.c_str(), 4, 4), nullptr) << name;
  }
  EXPECT_EQ(platform::LoadBitmapFile("GFX\\Missing.bmp", 4, 4), nullptr);
  EXPECT_EQ(platform::LoadBitmapFile(nullptr, 4, 4), nullptr);
  EXPECT_TRUE(platform::headless::MessageBoxes().empty());
}

TEST_F(BitmapFile, LoadFailureSwitchRefusesOneFile) {
  WriteFile("GFX/Pic.bmp", BmpBytes(2, 2, Checker));
  platform::headless::FailFor(platform::headless::kFailBitmapLoad, "GFX\\Pic.bmp");
  EXPECT_EQ(platform::LoadBitmapFile("GFX\\Pic.bmp", 2, 2), nullptr);
  EXPECT_NE(platform::LoadBitmapFile("GFX/Pic.bmp", 2, 2), nullptr);
}

}  // namespace
