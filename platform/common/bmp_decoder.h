#pragma once
// The one BMP decoder of every build: the header checks and the pixels,
// decoded into rows that the caller provides, so it names no SDL type.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace platform {

inline constexpr int32_t kMaxBitmapSide = 16384;
// The game's largest picture is 1600 x 768 (1.2 million pixels); 4 million
// leave generous room and keep a decoded picture within 16 MB.
inline constexpr uint64_t kMaxBitmapPixels = uint64_t{2048} * 2048;

// Where decoded pixels go: `height` rows of `width` 32-bit 0x00RRGGBB
// pixels, the first row at `pixels`, each `pitch` bytes after the last.
struct XrgbRows {
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
};

// One colour channel of a 16-, 24- or 32-bit pixel: `bits` bits from `shift` up.
struct BmpChannel {
  uint32_t shift = 0;
  uint32_t bits = 0;
  bool operator==(const BmpChannel&) const = default;
};

// What decoding needs to know of a file whose header passed the checks.
struct BmpLayout {
  int32_t width = 0;
  int32_t height = 0;  // rows, always positive
  bool topDown = false;
  uint16_t bitsPerPixel = 0;
  size_t pixelOffset = 0;
  size_t rowBytes = 0;
  // 1, 4 and 8 bits: the palette's colours as 0x00RRGGBB.
  uint32_t paletteColors = 0;
  std::array<uint32_t, 256> palette{};
  // 16, 24 and 32 bits: red, green and blue.
  std::array<BmpChannel, 3> channels{};
};

// Uncompressed files of 1, 4, 8, 16, 24 and 32 bits, and 16, 24 and 32 bits
// with colour masks (contiguous, at most 8 bits each), at most 16384 pixels a side
// and 2048 x 2048 pixels in all. Nothing for any other file, with the reason
// in `failure`.
std::optional<BmpLayout> ReadBmpLayout(const std::vector<uint8_t>& file, std::string& failure);

// Fills layout.width x layout.height pixels of `out` from the file. False
// (with the reason in `failure`) when a pixel's index lies outside the
// palette; the rows are then partly written.
bool DecodeBmpPixels(const std::vector<uint8_t>& file, const BmpLayout& layout, XrgbRows out,
                     std::string& failure);

// The checks and decoding above on a whole file's bytes, into a bitmap at
// the file's own size. Null (with the reason in `failure`) for a file they
// refuse.
OwnedBitmap DecodeBitmapFile(const std::vector<uint8_t>& file, std::string& failure);

}  // namespace platform
