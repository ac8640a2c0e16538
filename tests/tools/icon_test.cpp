// The desktop icons: a real PNG decoder reads each size as RGBA, transparent in
// the corners and opaque in the middle; each file holds exactly the picture the
// generator draws, compressed.
#include "icon.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "byte_writer.h"
#include "png_file.h"

namespace {

// Checks the installed icon files in two independent ways. ImageMagick's convert, run through this
// helper, reports size, channels and two alpha values as text; the project's own decoder then
// compares every pixel with a freshly drawn icon. The last test looks at the drawing alone. If the
// command cannot be started, the text stays empty and the comparison fails.
std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    // Longer output arrives in pieces of up to 255 characters, which are joined.
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  return output;
}

TEST(DesktopIcons, EverySizeDecodesWithTransparentCornersAndAnOpaqueMiddle) {
  for (int size : art::kIconSizes) {
    const std::string edge = std::to_string(size);
    const std::filesystem::path file = std::filesystem::path(ZOZEZ_TEST_ICON_DIR) / "hicolor" /
                                       (edge + "x" + edge) / "apps" / "zozez.png";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const std::string seen =
        Output("convert '" + file.string() +
               "' -format '%w %h %[channels] %[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info: 2>&1");
    // ImageMagick 7 adds the channel count to the colour space ("srgba 4.0").
    const std::regex expected("^" + edge + " " + edge + " srgba( 4\\.0)? 0 1$");
    EXPECT_TRUE(std::regex_match(seen, expected)) << file << ": " << seen;
  }
}

std::filesystem::path IconFile(int size) {
  const std::string edge = std::to_string(size);
  return std::filesystem::path(ZOZEZ_TEST_ICON_DIR) / "hicolor" / (edge + "x" + edge) / "apps" /
         "zozez.png";
}

TEST(DesktopIcons, EveryFileHoldsTheDrawnPictureCompressed) {
  for (int size : art::kIconSizes) {
    const art::Bytes file = art::ReadFile(IconFile(size));
    const std::optional<art::RgbaImage> seen = art::DecodePng(file);
    ASSERT_TRUE(seen.has_value()) << IconFile(size);
    const art::RgbaImage drawn = art::SmoothIcon(size);
    // Both sizes must match before the loop below, which uses one index for both pixel arrays.
    ASSERT_EQ(seen->width, size);
    ASSERT_EQ(seen->height, size);
    int differing = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) {
      // Each mismatch adds one, so a wrong icon gives a single failure with a count.
      differing += seen->pixels[i].color != drawn.pixels[i].color ||
                   seen->pixels[i].alpha != drawn.pixels[i].alpha;
    }
    EXPECT_EQ(differing, 0) << IconFile(size);
    // Stored without compression, a file is larger than its RGBA samples.
    EXPECT_LT(file.size(), drawn.pixels.size() * 4) << IconFile(size) << " is not compressed";
  }
  // Uncompressed, this size would take 256 x 256 x 4 = 262144 bytes.
  EXPECT_LT(std::filesystem::file_size(IconFile(256)), 30u * 1024u);
}

// The browser page's icons: the plain ones at the sizes phones install, and a
// maskable one, opaque to its edges, with nothing but its plain background
// outside the central circle (40 % of its size) that every mask keeps.
TEST(PageIcons, ThePlainOnesDecodeAtTheirSizesAndTheMaskableOneSurvivesAnyMask) {
  for (int size : art::kPageIconSizes) {
    const std::filesystem::path file = std::filesystem::path(ZOZEZ_TEST_ICON_DIR) / "page" /
                                       ("icon-" + std::to_string(size) + ".png");
    const std::optional<art::RgbaImage> seen = art::DecodePng(art::ReadFile(file));
    ASSERT_TRUE(seen.has_value()) << file;
    EXPECT_EQ(seen->width, size) << file;
  }
  const int size = art::kPageMaskableIconSize;
  const std::filesystem::path file = std::filesystem::path(ZOZEZ_TEST_ICON_DIR) / "page" /
                                     ("icon-maskable-" + std::to_string(size) + ".png");
  const std::optional<art::RgbaImage> seen = art::DecodePng(art::ReadFile(file));
  ASSERT_TRUE(seen.has_value()) << file;
  ASSERT_EQ(seen->width, size);
  const art::Color background = seen->pixels[0].color;
  int transparent = 0, drawnOutside = 0, drawnInside = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const art::RgbaPixel& pixel = seen->pixels[static_cast<std::size_t>(y * size + x)];
      transparent += pixel.alpha != 255;
      const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
      const bool outside = dx * dx + dy * dy > 0.4 * size * 0.4 * size;
      (outside ? drawnOutside : drawnInside) += pixel.color != background;
    }
  }
  EXPECT_EQ(transparent, 0);
  EXPECT_EQ(drawnOutside, 0) << "the picture reaches beyond the safe circle";
  EXPECT_GT(drawnInside, size * size / 4) << "the badge is missing";
}

TEST(DesktopIcons, SmoothEdgesAreOnlyPartlyTransparent) {
  const art::RgbaImage icon = art::SmoothIcon(32);
  int partial = 0;
  for (const art::RgbaPixel& pixel : icon.pixels) partial += pixel.alpha > 0 && pixel.alpha < 255;
  EXPECT_GT(partial, 0) << "the badge's rim is not smoothed";
}

}  // namespace
