// The desktop icons: a real PNG decoder reads each size as RGBA, transparent in
// the corners and opaque in the middle.
#include "icon.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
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
    EXPECT_EQ(seen, edge + " " + edge + " srgba 0 1") << file;
  }
}

TEST(DesktopIcons, SmoothEdgesAreOnlyPartlyTransparent) {
  const art::RgbaImage icon = art::SmoothIcon(32);
  int partial = 0;
  for (const art::RgbaPixel& pixel : icon.pixels) partial += pixel.alpha > 0 && pixel.alpha < 255;
  EXPECT_GT(partial, 0) << "the badge's rim is not smoothed";
}

}  // namespace
