/*
 * Serialises a canvas into a one-image cursor file held in memory. EncodeCursor appends the
 * directory, the info header, the colour pixels and the mask to one growing buffer, so the order
 * of its calls is the layout of the file. The sizes stand ahead of the data they describe, so they
 * are computed from the canvas first and must match what the two pixel writers append.
 */
#include "cur_file.h"

namespace art {
namespace {

constexpr unsigned kCursorType = 2;
constexpr std::uint32_t kDirectorySize = 6 + 16;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr unsigned kBitsPerPixel = 32;

// Mask rows are padded to whole 32-bit words: a width of 32 gives 4 bytes, a width of 33 gives 8.
std::uint32_t MaskStride(int width) { return ((static_cast<std::uint32_t>(width) + 31) / 32) * 4; }

void PutXorImage(Bytes& out, const Canvas& image) {
  for (int y = image.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Color c = image.Get(x, y);
      // Key pixels are written as four zero bytes, so XOR leaves the screen pixel alone where the
      // mask keeps it.
      const bool clear = image.IsKey(x, y);
      PutU8(out, clear ? 0 : c.b);
      PutU8(out, clear ? 0 : c.g);
      PutU8(out, clear ? 0 : c.r);
      PutU8(out, clear ? 0 : 255);
    }
  }
}

// A set bit keeps the screen pixel: transparent.
void PutAndMask(Bytes& out, const Canvas& image) {
  const std::size_t stride = MaskStride(image.Width());
  for (int y = image.Height() - 1; y >= 0; --y) {
    // Each row grows in place: no temporary row to copy and free.
    const std::size_t row = out.size();
    out.resize(row + stride, 0);
    // The leftmost pixel takes the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in the row's second
    // byte.
    for (int x = 0; x < image.Width(); ++x)
      if (image.IsKey(x, y))
        out[row + static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
  }
}

}  // namespace

Bytes EncodeCursor(const Canvas& image, int hotSpotX, int hotSpotY) {
  const auto width = static_cast<std::uint32_t>(image.Width());
  const auto height = static_cast<std::uint32_t>(image.Height());
  const std::uint32_t xorBytes = width * height * 4;
  const std::uint32_t andBytes = MaskStride(image.Width()) * height;
  Bytes out;
  PutU16(out, 0);
  PutU16(out, kCursorType);
  PutU16(out, 1);
  PutU8(out, width);
  PutU8(out, height);
  PutU8(out, 0);
  PutU8(out, 0);
  PutU16(out, static_cast<unsigned>(hotSpotX));
  PutU16(out, static_cast<unsigned>(hotSpotY));
  PutU32(out, kInfoHeaderSize + xorBytes + andBytes);
  PutU32(out, kDirectorySize);
  PutU32(out, kInfoHeaderSize);
  PutU32(out, width);
  PutU32(out, height * 2);  // the XOR image and the AND mask stacked
  PutU16(out, 1);
  PutU16(out, kBitsPerPixel);
  PutU32(out, 0);
  PutU32(out, xorBytes + andBytes);
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);
  PutXorImage(out, image);
  PutAndMask(out, image);
  return out;
}

}  // namespace art
