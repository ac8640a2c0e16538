#include "png_file.h"

#include <algorithm>
#include <array>

namespace art {
namespace {

constexpr std::uint32_t kCrcPolynomial = 0xEDB88320u;
constexpr std::uint32_t kAdlerModulus = 65521;
constexpr std::size_t kMaxStoredBlock = 65535;
constexpr unsigned kBitDepth = 8;
constexpr unsigned kTrueColour = 2;
constexpr unsigned kTrueColourWithAlpha = 6;

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? kCrcPolynomial ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

void PutChunk(Bytes& out, const std::string& type, const Bytes& data) {
  PutU32BigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  PutText(out, type);
  out.insert(out.end(), data.begin(), data.end());
  PutU32BigEndian(out, Crc32(out, typeAt));
}

Bytes ScanLines(const Canvas& canvas) {
  Bytes raw;
  for (int y = 0; y < canvas.Height(); ++y) {
    PutU8(raw, 0);  // filter type none
    for (int x = 0; x < canvas.Width(); ++x) {
      const Color c = canvas.Get(x, y);
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  return raw;
}

Bytes ScanLines(const RgbaImage& image) {
  Bytes raw;
  auto pixel = image.pixels.begin();
  for (int y = 0; y < image.height; ++y) {
    PutU8(raw, 0);  // filter type none
    for (int x = 0; x < image.width; ++x, ++pixel)
      raw.insert(raw.end(), {pixel->color.r, pixel->color.g, pixel->color.b, pixel->alpha});
  }
  return raw;
}

Bytes StoredZlib(const Bytes& raw) {
  Bytes out{0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kMaxStoredBlock, raw.size() - at);
    PutU8(out, at + length == raw.size() ? 1 : 0);
    PutU16(out, static_cast<unsigned>(length));
    PutU16(out, static_cast<unsigned>(~length & 0xFFFFu));
    out.insert(out.end(), raw.begin() + static_cast<long>(at),
               raw.begin() + static_cast<long>(at + length));
    at += length;
  } while (at < raw.size());
  PutU32BigEndian(out, Adler32(raw));
  return out;
}

Bytes EncodeScanLines(int width, int height, unsigned colourType, const Bytes& scanLines) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutU32BigEndian(header, static_cast<std::uint32_t>(width));
  PutU32BigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {static_cast<std::uint8_t>(kBitDepth),
                               static_cast<std::uint8_t>(colourType), 0, 0, 0});
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", StoredZlib(scanLines));
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace

std::uint32_t Crc32(const Bytes& bytes, std::size_t from) {
  static const auto table = MakeCrcTable();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i)
    crc = table[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const Bytes& bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : bytes) {
    a = (a + byte) % kAdlerModulus;
    b = (b + a) % kAdlerModulus;
  }
  return b << 16 | a;
}

Bytes EncodePng(const Canvas& canvas) {
  return EncodeScanLines(canvas.Width(), canvas.Height(), kTrueColour, ScanLines(canvas));
}

Bytes EncodePng(const RgbaImage& image) {
  return EncodeScanLines(image.width, image.height, kTrueColourWithAlpha, ScanLines(image));
}

}  // namespace art
