#include "platform/common/bmp_decoder.h"

#include <bit>
#include <cstring>

#include "platform/internal/files.h"

namespace platform {
namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kMaxPaletteColors = 256;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;
// With colour masks, red, green and blue follow the 40-byte header (or
// stand inside a longer one) at the same place.
constexpr size_t kMasksOffset = kFileHeaderBytes + 40;

struct BmpHeader {
  uint32_t pixelOffset = 0;
  uint32_t infoSize = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 0;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = 0;
  uint32_t paletteColors = 0;
};

std::optional<BmpHeader> ReadHeader(const std::vector<uint8_t>& file) {
  if (file.size() < kFileHeaderBytes + 40 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const auto offset = ReadU32(file, 10);
  const auto infoSize = ReadU32(file, 14);
  const auto width = ReadI32(file, 18);
  const auto height = ReadI32(file, 22);
  const auto planes = ReadU16(file, 26);
  const auto bits = ReadU16(file, 28);
  const auto compression = ReadU32(file, 30);
  const auto colors = ReadU32(file, 46);
  if (!offset || !infoSize || !width || !height || !planes || !bits || !compression || !colors) {
    return std::nullopt;
  }
  return BmpHeader{*offset, *infoSize, *width, *height, *planes, *bits, *compression, *colors};
}

bool KnownLayout(const BmpHeader& header) {
  const bool knownDepth = header.bitsPerPixel == 1 || header.bitsPerPixel == 4 ||
                          header.bitsPerPixel == 8 || header.bitsPerPixel == 16 ||
                          header.bitsPerPixel == 24 || header.bitsPerPixel == 32;
  return header.infoSize >= 40 && header.infoSize <= 124 && header.planes == 1 && knownDepth &&
         (header.compression == kUncompressed || header.compression == kBitFields);
}

bool Indexed(const BmpHeader& header) { return header.bitsPerPixel <= 8; }

// A negative height stands for rows stored top down; INT_MIN has no positive
// counterpart in 32 bits.
uint64_t Rows(const BmpHeader& header) {
  const int64_t height = header.height;
  return static_cast<uint64_t>(height < 0 ? -height : height);
}

// The colours the palette holds: as many as the header says, or all an
// index can name when it says 0.
uint64_t PaletteColors(const BmpHeader& header) {
  if (header.paletteColors != 0 || !Indexed(header)) return header.paletteColors;
  return uint64_t{1} << header.bitsPerPixel;
}

uint64_t RowBytes(const BmpHeader& header) {
  return ((uint64_t(header.width) * header.bitsPerPixel + 31) / 32) * 4;
}

// A file claiming more pixels than it holds, or more than we ever draw, is
// turned away before anything is allocated for it. The reason in words (a
// text of GameTexts()), or null when the header is fine.
const char* HeaderProblem(const BmpHeader& header, size_t fileSize) {
  if (!KnownLayout(header)) return GameTexts().unsupportedBmpLayout;
  const uint64_t rows = Rows(header);
  if (header.width <= 0 || header.width > kMaxBitmapSide || rows == 0 || rows > kMaxBitmapSide) {
    return GameTexts().pictureSideOutOfRange;
  }
  if (uint64_t(header.width) * rows > kMaxBitmapPixels) return GameTexts().tooManyPixels;
  const uint64_t headerBytes = kFileHeaderBytes + header.infoSize;
  const uint64_t paletteBytes = PaletteColors(header) * 4;
  if (header.paletteColors > kMaxPaletteColors || headerBytes + paletteBytes > fileSize) {
    return GameTexts().headersPastTheEnd;
  }
  if (header.pixelOffset < headerBytes) return GameTexts().pixelsInsideTheHeaders;
  if (header.pixelOffset > fileSize || RowBytes(header) * rows > fileSize - header.pixelOffset) {
    return GameTexts().pixelsPastTheEnd;
  }
  return nullptr;
}

constexpr std::array<BmpChannel, 3> kFiveBits{{{10, 5}, {5, 5}, {0, 5}}};
constexpr std::array<BmpChannel, 3> kTrueColor{{{16, 8}, {8, 8}, {0, 8}}};

uint32_t Xrgb(uint32_t red, uint32_t green, uint32_t blue) { return red << 16 | green << 8 | blue; }

// Palette entries are stored blue, green, red and a spare byte.
void ReadPalette(const std::vector<uint8_t>& file, const BmpHeader& header, BmpLayout& layout) {
  layout.paletteColors = static_cast<uint32_t>(PaletteColors(header));
  const uint8_t* entry = file.data() + kFileHeaderBytes + header.infoSize;
  for (uint32_t i = 0; i < layout.paletteColors; ++i, entry += 4) {
    layout.palette[i] = Xrgb(entry[2], entry[1], entry[0]);
  }
}

// A mask of one run of 1 to 8 bits inside the pixel; nothing for any other.
std::optional<BmpChannel> ChannelOf(uint32_t mask, uint16_t bitsPerPixel) {
  if (mask == 0 || (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0)) return std::nullopt;
  const auto shift = static_cast<uint32_t>(std::countr_zero(mask));
  const auto bits = static_cast<uint32_t>(std::popcount(mask));
  if (bits > 8 || (mask >> shift) != (1u << bits) - 1) return std::nullopt;
  return BmpChannel{shift, bits};
}

// The channels of a 16-, 24- or 32-bit pixel: from the masks, or 5 bits
// each (16) and 8 bits each (24, 32) by default.
const char* ReadChannels(const std::vector<uint8_t>& file, const BmpHeader& header,
                         BmpLayout& layout) {
  const bool sixteen = header.bitsPerPixel == 16;
  if (header.compression != kBitFields) {
    layout.channels = sixteen ? kFiveBits : kTrueColor;
    return nullptr;
  }
  if (file.size() < kMasksOffset + 4 * layout.channels.size()) {
    return GameTexts().headersPastTheEnd;
  }
  uint32_t taken = 0;
  for (size_t i = 0; i < layout.channels.size(); ++i) {
    const auto mask = ReadU32(file, kMasksOffset + 4 * i);
    const auto channel = ChannelOf(*mask, header.bitsPerPixel);
    if (!channel || (taken & *mask) != 0) return GameTexts().unsupportedColourMasks;
    taken |= *mask;
    layout.channels[i] = *channel;
  }
  return nullptr;
}

BmpLayout LayoutOf(const BmpHeader& header) {
  BmpLayout layout;
  layout.width = header.width;
  layout.height = static_cast<int32_t>(Rows(header));
  layout.topDown = header.height < 0;
  layout.bitsPerPixel = header.bitsPerPixel;
  layout.pixelOffset = header.pixelOffset;
  layout.rowBytes = static_cast<size_t>(RowBytes(header));
  return layout;
}

// ---- Pixels, one row at a time ----

bool IndexedRow(const uint8_t* in, const BmpLayout& layout, uint32_t* out) {
  const uint32_t bits = layout.bitsPerPixel;
  const uint32_t indexMask = (1u << bits) - 1;
  for (int32_t x = 0; x < layout.width; ++x) {
    const uint32_t bit = uint32_t(x) * bits;
    const uint32_t index = (in[bit / 8] >> (8 - bits - bit % 8)) & indexMask;
    if (index >= layout.paletteColors) return false;
    out[x] = layout.palette[index];
  }
  return true;
}

uint32_t LoadU32(const uint8_t* in) {
  uint32_t word;
  std::memcpy(&word, in, sizeof word);
  return word;
}

// Blue, green, red in the file read as a little-endian number are
// 0x00RRGGBB already; four pixels at a time are three 32-bit words (the
// game's pictures are all of this kind: this loop is most of start-up's
// decoding).
void TrueColorRow(const uint8_t* in, int32_t width, uint32_t* out) {
  static_assert(std::endian::native == std::endian::little);
  int32_t x = 0;
  for (; x + 4 <= width; x += 4, in += 12) {
    const uint32_t first = LoadU32(in), second = LoadU32(in + 4), third = LoadU32(in + 8);
    out[x] = first & 0xFFFFFF;
    out[x + 1] = first >> 24 | (second & 0xFFFF) << 8;
    out[x + 2] = second >> 16 | (third & 0xFF) << 16;
    out[x + 3] = third >> 8;
  }
  for (; x < width; ++x, in += 3) out[x] = Xrgb(in[2], in[1], in[0]);
}

// A channel's n bits spread over 0 to 255, 2^n - 1 standing for 255.
uint32_t Expand(uint32_t pixel, const BmpChannel& channel) {
  const uint32_t most = (1u << channel.bits) - 1;
  return ((pixel >> channel.shift) & most) * 255 / most;
}

void MaskedRow(const uint8_t* in, const BmpLayout& layout, uint32_t* out) {
  const size_t bytes = layout.bitsPerPixel / 8;
  const auto& [red, green, blue] = layout.channels;
  for (int32_t x = 0; x < layout.width; ++x, in += bytes) {
    uint32_t pixel = 0;
    for (size_t i = 0; i < bytes; ++i) pixel |= uint32_t(in[i]) << (8 * i);
    out[x] = Xrgb(Expand(pixel, red), Expand(pixel, green), Expand(pixel, blue));
  }
}

}  // namespace

std::optional<BmpLayout> ReadBmpLayout(const std::vector<uint8_t>& file, std::string& failure) {
  const auto header = ReadHeader(file);
  const char* problem = header ? HeaderProblem(*header, file.size()) : GameTexts().notABmpFile;
  if (problem != nullptr) {
    failure = Said(problem);
    return std::nullopt;
  }
  BmpLayout layout = LayoutOf(*header);
  if (Indexed(*header)) {
    ReadPalette(file, *header, layout);
  } else {
    problem = ReadChannels(file, *header, layout);
  }
  if (problem != nullptr) {
    failure = Said(problem);
    return std::nullopt;
  }
  return layout;
}

bool DecodeBmpPixels(const std::vector<uint8_t>& file, const BmpLayout& layout, XrgbRows out,
                     std::string& failure) {
  // In the file's order: reading forwards keeps the memory's prefetch busy.
  for (int32_t fileRow = 0; fileRow < layout.height; ++fileRow) {
    const int32_t y = layout.topDown ? fileRow : layout.height - 1 - fileRow;
    const uint8_t* in = file.data() + layout.pixelOffset + size_t(fileRow) * layout.rowBytes;
    auto* row = reinterpret_cast<uint32_t*>(out.pixels + ptrdiff_t(y) * out.pitch);
    if (layout.bitsPerPixel == 24 && layout.channels == kTrueColor) {
      TrueColorRow(in, layout.width, row);
    } else if (layout.bitsPerPixel > 8) {
      MaskedRow(in, layout, row);
    } else if (!IndexedRow(in, layout, row)) {
      failure = Said(GameTexts().colourIndexOutsidePalette);
      return false;
    }
  }
  return true;
}

}  // namespace platform
