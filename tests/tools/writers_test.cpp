// The generator's own file encoders, checked against known values.
#include <gtest/gtest.h>

#include <string>

#include "bmp_file.h"
#include "png_file.h"

namespace {

art::Bytes BytesOf(const std::string& text) { return art::Bytes(text.begin(), text.end()); }

TEST(PngWriter, ChecksumsMatchTheirStandardCheckValues) {
  EXPECT_EQ(art::Crc32(BytesOf("123456789")), 0xCBF43926u);
  EXPECT_EQ(art::Adler32(BytesOf("Wikipedia")), 0x11E60398u);
}

TEST(PngWriter, StoresEveryPixelInOneTrueColourImage) {
  art::Canvas canvas(3, 2, art::Color{10, 20, 30});
  const art::Bytes png = art::EncodePng(canvas);
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(png[16 + 3], 3);  // width
  EXPECT_EQ(png[20 + 3], 2);  // height
  EXPECT_EQ(png[24], 8);      // bits per channel
  EXPECT_EQ(png[25], 2);      // true colour
  EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

TEST(BmpWriter, RoundTripsOddWidthsThroughRowPadding) {
  art::Canvas canvas(5, 3);
  canvas.Set(0, 0, {1, 2, 3});
  canvas.Set(4, 2, {200, 100, 50});
  const art::Bytes bmp = art::EncodeBmp(canvas);
  EXPECT_EQ(bmp.size(), 54u + 16u * 3u);
  const auto decoded = art::DecodeBmp(bmp);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->Pixels(), canvas.Pixels());
  // Bottom-up: the last row of the file is the top row of the picture.
  EXPECT_EQ(bmp[54 + 16 * 2 + 2], 1);
}

}  // namespace
