#pragma once
// Small 24-bit BMP files for tests, written from a pixel function.
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/byte_writer.h"

namespace testsupport {

struct Color {
  uint8_t red, green, blue;
};

inline std::vector<uint8_t> BmpBytes(int width, int height,
                                     const std::function<Color(int, int)>& pixel) {
  const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
  const uint32_t pixelBytes = rowBytes * uint32_t(height);
  std::vector<uint8_t> out = {'B', 'M'};
  PutU32(out, 54 + pixelBytes);
  PutU32(out, 0);
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, uint32_t(width));
  PutU32(out, uint32_t(height));
  PutU16(out, 1);
  PutU16(out, 24);
  for (int i = 0; i < 6; ++i) PutU32(out, i == 1 ? pixelBytes : 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Color c = pixel(x, y);
      out.insert(out.end(), {c.blue, c.green, c.red});
    }
    out.resize(out.size() + (rowBytes - uint32_t(width) * 3), 0);
  }
  return out;
}

}  // namespace testsupport
