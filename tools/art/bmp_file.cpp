/*
 * Turns a Canvas into the bytes of a 24-bit bitmap and back. EncodeBmp writes the 54 header bytes
 * first and then the rows from the bottom up; DecodeBmp checks the signature, size and format
 * fields at fixed offsets before it reads pixels, and gives nothing if one does not fit. Both take
 * the row length from RowStride, so the padding rule lives in one place.
 */
#include "bmp_file.h"

namespace art {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr unsigned kBitsPerPixel = 24;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dpi

// Three bytes a pixel, rounded up to a multiple of 4: width 5 needs 15 bytes and gets 16.
std::uint32_t RowStride(int width) { return (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u; }

void PutHeaders(Bytes& out, const Canvas& canvas, std::uint32_t pixelBytes) {
  PutText(out, "BM");
  PutU32(out, kPixelOffset + pixelBytes);
  PutU32(out, 0);
  PutU32(out, kPixelOffset);
  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<std::uint32_t>(canvas.Width()));
  PutU32(out, static_cast<std::uint32_t>(canvas.Height()));
  PutU16(out, 1);
  PutU16(out, kBitsPerPixel);
  PutU32(out, 0);
  PutU32(out, pixelBytes);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, 0);
  PutU32(out, 0);
}

}  // namespace

Bytes EncodeBmp(const Canvas& canvas) {
  const std::uint32_t stride = RowStride(canvas.Width());
  Bytes out;
  PutHeaders(out, canvas, stride * static_cast<std::uint32_t>(canvas.Height()));
  for (int y = canvas.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Color c = canvas.Get(x, y);
      PutU8(out, c.b);
      PutU8(out, c.g);
      PutU8(out, c.r);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(canvas.Width()) * 3; pad < stride; ++pad)
      PutU8(out, 0);
  }
  return out;
}

std::optional<Canvas> DecodeBmp(const Bytes& bytes) {
  if (bytes.size() < kPixelOffset || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const auto width = static_cast<int>(ReadU32(bytes, 18));
  const auto height = static_cast<int>(ReadU32(bytes, 22));
  const std::uint32_t offset = ReadU32(bytes, 10);
  if (ReadU32(bytes, 14) != kInfoHeaderSize || ReadU16(bytes, 28) != kBitsPerPixel ||
      ReadU32(bytes, 30) != 0)
    return std::nullopt;
  // The 16384 limit also keeps width * height, at most 268,435,456, within int and stride * height
  // within 32 bits.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return std::nullopt;
  const std::uint32_t stride = RowStride(width);
  if (offset + stride * static_cast<std::uint32_t>(height) > bytes.size()) return std::nullopt;
  std::vector<Color> pixels;
  pixels.reserve(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    // The top row is stored last: with height 3, y = 0 reads the third stored row.
    const std::size_t row = offset + stride * static_cast<std::uint32_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * 3;
      pixels.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
    }
  }
  // This constructor does not go through Set, so near-key colours come back unchanged.
  return Canvas(width, height, std::move(pixels));
}

}  // namespace art
