// Reading the generated data folder back, for the tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bmp_file.h"
#include "byte_writer.h"
#include "canvas.h"

namespace art_test {

inline std::filesystem::path DataDir() { return ZOZEZ_TEST_DATA_DIR; }

inline art::Bytes DataFileBytes(const std::string& relative) {
  return art::ReadFile(DataDir() / relative);
}

// Fails the calling test when the picture is missing or not a bitmap.
inline art::Canvas LoadPicture(const std::string& name) {
  const auto picture = art::DecodeBmp(DataFileBytes("GFX/" + name + ".bmp"));
  EXPECT_TRUE(picture.has_value()) << name;
  return picture.value_or(art::Canvas(1, 1));
}

// Nonzero when any pixel of the rectangle (exclusive right and bottom) is not the key.
inline bool HasInk(const art::Canvas& picture, int x, int y, int width, int height) {
  for (int py = y; py < y + height; ++py)
    for (int px = x; px < x + width; ++px)
      if (!picture.IsKey(px, py)) return true;
  return false;
}

}  // namespace art_test
