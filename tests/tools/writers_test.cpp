// The generator's own file encoders, checked against known values.
#include <gtest/gtest.h>

#include <string>

#include "bmp_file.h"
#include "png_file.h"

namespace {

// Encodes tiny pictures in memory and decodes them again, so no data folder is needed. The PNG
// tests cover opaque and partly transparent pixels, compression and rejected input; the BMP test
// covers row padding and row order. In the 3 x 2 canvas, pixel (2, 1) has index 1 x 3 + 2 = 5.
TEST(PngWriter, RoundTripsTrueColourAndAlphaThroughLibpng) {
  art::Canvas canvas(3, 2, art::Color{10, 20, 30});
  canvas.Set(2, 1, {200, 100, 50});
  const auto opaque = art::DecodePng(art::EncodePng(canvas));
  ASSERT_TRUE(opaque.has_value());
  ASSERT_EQ(opaque->pixels.size(), 6u);
  EXPECT_EQ(opaque->pixels[5].color, (art::Color{200, 100, 50}));
  EXPECT_EQ(opaque->pixels[0].alpha, 255);

  art::RgbaImage image{2, 1, {{{1, 2, 3}, 0}, {{250, 251, 252}, 128}}};
  const auto seen = art::DecodePng(art::EncodePng(image));
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->width, 2);
  EXPECT_EQ(seen->height, 1);
  EXPECT_EQ(seen->pixels[1].color, (art::Color{250, 251, 252}));
  EXPECT_EQ(seen->pixels[1].alpha, 128);
}

TEST(PngWriter, CompressesAPlainPictureAndRefusesAnEmptyOne) {
  const art::Bytes plain = art::EncodePng(art::Canvas(256, 256, art::Color{10, 20, 30}));
  // The limit is 196608 / 50, or 3932 bytes.
  EXPECT_LT(plain.size(), 256u * 256u * 3u / 50u) << "the picture was stored, not compressed";
  EXPECT_TRUE(art::EncodePng(art::RgbaImage{0, 0, {}}).empty());
  EXPECT_FALSE(art::DecodePng(art::Bytes{1, 2, 3}).has_value());
}

TEST(BmpWriter, RoundTripsOddWidthsThroughRowPadding) {
  art::Canvas canvas(5, 3);
  // Marking two opposite corners differently makes a flipped picture show up.
  canvas.Set(0, 0, {1, 2, 3});
  canvas.Set(4, 2, {200, 100, 50});
  const art::Bytes bmp = art::EncodeBmp(canvas);
  // Five pixels take 15 bytes, padded to 16 per row.
  EXPECT_EQ(bmp.size(), 54u + 16u * 3u);
  const auto decoded = art::DecodeBmp(bmp);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->Pixels(), canvas.Pixels());
  // Bottom-up: the last row of the file is the top row of the picture.
  EXPECT_EQ(bmp[54 + 16 * 2 + 2], 1);
}

}  // namespace
