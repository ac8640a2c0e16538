#pragma once
// Small BMP files for tests: 24-bit ones written from a pixel function, and
// files of any layout from their fields and raw bytes.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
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

// A file of any layout: a 40-byte header, the masks and palette entries
// (0x00RRGGBB) right after it, then the rows as given, bottom row first
// unless the height is negative. A longer header (108 or 124 bytes, as image
// editors write) holds the masks in its first added bytes, where they stand
// in a 40-byte one's file, and the palette follows it.
struct BmpLayoutFields {
  int32_t width = 1;
  int32_t height = 1;
  uint16_t bitsPerPixel = 24;
  uint32_t compression = 0;
  uint32_t paletteColors = 0;
  std::vector<uint32_t> masks = {};
  std::vector<uint32_t> palette = {};
  uint32_t infoSize = 40;
};

inline std::vector<uint8_t> RawBmp(const BmpLayoutFields& fields,
                                   std::initializer_list<uint8_t> rows) {
  const uint32_t maskBytes = 4 * uint32_t(fields.masks.size());
  const uint32_t headerEnd = 14 + std::max(fields.infoSize, 40 + maskBytes);
  const uint32_t pixelOffset = headerEnd + 4 * uint32_t(fields.palette.size());
  std::vector<uint8_t> out = {'B', 'M'};
  PutU32(out, pixelOffset + uint32_t(rows.size()));
  PutU32(out, 0);
  PutU32(out, pixelOffset);
  PutU32(out, fields.infoSize);
  PutU32(out, uint32_t(fields.width));
  PutU32(out, uint32_t(fields.height));
  PutU16(out, 1);
  PutU16(out, fields.bitsPerPixel);
  PutU32(out, fields.compression);
  PutU32(out, uint32_t(rows.size()));
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, fields.paletteColors);
  PutU32(out, 0);
  for (const uint32_t mask : fields.masks) PutU32(out, mask);
  out.resize(headerEnd, 0);
  for (const uint32_t color : fields.palette) PutU32(out, color);
  out.insert(out.end(), rows);
  return out;
}

}  // namespace testsupport
