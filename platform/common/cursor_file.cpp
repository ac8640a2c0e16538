// A small, strict reader of Windows .cur files: the icon directory with the
// hot spot, then the first picture as an uncompressed bitmap (XOR picture
// followed by its 1-bit AND mask, rows bottom up).
#include <deque>
#include <memory>

#include "platform/cursor.h"
#include "platform/internal/cursor_image.h"
#include "platform/internal/files.h"
#include "platform/internal/lasting.h"

namespace platform {
namespace {

constexpr uint16_t kCursorType = 2;
constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;
constexpr size_t kMaxFileBytes = size_t{1} << 20;
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};

// Offsets count from the start of the file. ReadEntry guarantees that end is no greater than the
// file size and that the hot spot lies inside the picture.
struct Entry {
  int32_t width = 0;
  int32_t height = 0;
  int32_t hotSpotX = 0;
  int32_t hotSpotY = 0;
  size_t offset = 0;
  size_t end = 0;  // one past the picture's last byte
};

// Filled in two steps: ReadHeader sets the size, depth, colour count and paletteAt, then Lay
// derives the rest. The positions are offsets into the whole file, not into the picture.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t bits = 0;
  uint32_t colours = 0;
  size_t paletteAt = 0;
  size_t pixelsAt = 0;
  size_t pixelStride = 0;
  size_t maskAt = 0;
  size_t maskStride = 0;
  bool hasMask = false;
};

using Bytes = std::vector<uint8_t>;

// A side of 0 in the directory stands for 256.
int32_t DirectorySide(uint8_t side) { return side == 0 ? kMaxCursorSide : side; }

// Reads only the first directory entry, which starts at byte 6, however many the count announces.
std::optional<Entry> ReadEntry(const Bytes& bytes) {
  const auto reserved = ReadU16(bytes, 0), type = ReadU16(bytes, 2), count = ReadU16(bytes, 4);
  const auto hotX = ReadU16(bytes, 10), hotY = ReadU16(bytes, 12);
  const auto size = ReadU32(bytes, 14), offset = ReadU32(bytes, 18);
  // bytes[6] and bytes[7] are indexed directly below, which relies on these reads at later offsets
  // having succeeded.
  if (!reserved || !type || !count || !hotX || !hotY || !size || !offset) return std::nullopt;
  if (*reserved != 0 || *type != kCursorType || *count == 0) return std::nullopt;
  // Added in 64 bits, because two large 32-bit values could wrap round to a small end and pass the
  // size check.
  const uint64_t end = uint64_t{*offset} + *size;
  // The picture has to start after the whole directory: with 2 entries, at byte 6 + 16 * 2 = 38 or
  // later.
  if (*offset < kDirectorySize + kEntrySize * *count || end > bytes.size()) return std::nullopt;
  Entry entry{DirectorySide(bytes[6]), DirectorySide(bytes[7]), *hotX, *hotY, *offset,
              static_cast<size_t>(end)};
  // Hot spots count from 0, so a picture 32 wide accepts 0 to 31.
  if (entry.hotSpotX >= entry.width || entry.hotSpotY >= entry.height) return std::nullopt;
  return entry;
}

// The subtraction cannot wrap, since end is offset plus size; a picture shorter than the signature
// counts as no PNG.
bool IsPng(const Bytes& bytes, const Entry& entry) {
  if (entry.end - entry.offset < sizeof kPngSignature) return false;
  for (size_t i = 0; i < sizeof kPngSignature; ++i) {
    if (bytes[entry.offset + i] != kPngSignature[i]) return false;
  }
  return true;
}

// XorPixel unpacks exactly these depths, so a depth added here needs a branch there too.
bool SupportedDepth(uint32_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// Rows are padded to whole 4-byte words: at 1 bit, 32 pixels take 4 bytes and 33 take 8.
size_t RowStride(int32_t width, uint32_t bits) {
  return (static_cast<size_t>(width) * bits + 31) / 32 * 4;
}

// The header must describe the directory's picture: same width, the XOR
// picture and the mask stacked to twice its height.
std::optional<Picture> ReadHeader(const Bytes& bytes, const Entry& entry) {
  const size_t at = entry.offset;
  const auto headerSize = ReadU32(bytes, at);
  const auto width = ReadI32(bytes, at + 4), height = ReadI32(bytes, at + 8);
  const auto planes = ReadU16(bytes, at + 12), bits = ReadU16(bytes, at + 14);
  const auto compression = ReadU32(bytes, at + 16), used = ReadU32(bytes, at + 32);
  if (!headerSize || !width || !height || !planes || !bits || !compression || !used) {
    return std::nullopt;
  }
  // Requiring exactly twice the directory's height also refuses negative heights, so the decoding
  // loops can count on rows stored bottom up.
  if (*headerSize != kInfoHeaderSize || *width != entry.width ||
      *height != int64_t{entry.height} * 2 || *planes != 1 || !SupportedDepth(*bits) ||
      *compression != kUncompressed) {
    return std::nullopt;
  }
  // The maximum is 0 at 24 and 32 bits, so there any declared palette is refused. At 4 bits it is
  // 16, and a used count of 0 means all 16.
  const uint32_t paletteMax = *bits <= 8 ? (1u << *bits) : 0;
  if (*used > paletteMax) return std::nullopt;
  Picture picture{entry.width, entry.height, *bits, *used != 0 ? *used : paletteMax};
  picture.paletteAt = at + *headerSize;
  return picture;
}

// Places the palette, the pixels and the mask; all must lie inside the
// picture's bytes (a 32-bit picture may leave its mask out).
bool Lay(Picture& picture, const Entry& entry) {
  const auto rows = static_cast<size_t>(picture.height);
  // For 32 x 32 at 4 bits with 16 colours, the pixels start 64 bytes after the palette and take 16
  // * 32 = 512 bytes, and the mask takes 4 * 32 = 128 more.
  picture.pixelsAt = picture.paletteAt + size_t{4} * picture.colours;
  picture.pixelStride = RowStride(picture.width, picture.bits);
  picture.maskAt = picture.pixelsAt + picture.pixelStride * rows;
  picture.maskStride = RowStride(picture.width, 1);
  picture.hasMask = picture.maskAt + picture.maskStride * rows <= entry.end;
  // maskAt is also the end of the pixels, so this one comparison covers the header, the palette
  // and the pixels together.
  if (picture.maskAt > entry.end) return false;
  return picture.hasMask || picture.bits == 32;
}

uint32_t Bgr(const Bytes& bytes, size_t at) {
  return (uint32_t{bytes[at + 2]} << 16) | (uint32_t{bytes[at + 1]} << 8) | bytes[at];
}

// The XOR colour of a pixel in file row order; nothing for an index beyond
// the palette.
std::optional<uint32_t> XorPixel(const Bytes& bytes, const Picture& picture, int32_t x,
                                 size_t fileRow) {
  const size_t row = picture.pixelsAt + fileRow * picture.pixelStride;
  const auto column = static_cast<size_t>(x);
  // The file's alpha byte is kept as it stands, even when 0; ApplyMask later decides whether it
  // means anything.
  if (picture.bits == 32) {
    return (uint32_t{bytes[row + 4 * column + 3]} << 24) | Bgr(bytes, row + 4 * column);
  }
  if (picture.bits == 24) return kOpaque | Bgr(bytes, row + 3 * column);
  const size_t bit = column * picture.bits;
  // The leftmost pixel sits in a byte's highest bits. At 4 bits, x = 3 starts at bit 12, which
  // gives byte 1 and shift 0, the low half.
  const uint32_t shift = 8 - picture.bits - static_cast<uint32_t>(bit % 8);
  const uint32_t index = (bytes[row + bit / 8] >> shift) & ((1u << picture.bits) - 1);
  if (index >= picture.colours) return std::nullopt;
  return kOpaque | Bgr(bytes, picture.paletteAt + size_t{4} * index);
}

// Valid only when hasMask is set, as the mask may otherwise reach past the picture. For x = 10 it
// tests 0x20 in the row's second byte.
bool MaskedOut(const Bytes& bytes, const Picture& picture, int32_t x, size_t fileRow) {
  const size_t at = picture.maskAt + fileRow * picture.maskStride + static_cast<size_t>(x) / 8;
  return (bytes[at] & (0x80u >> (x % 8))) != 0;
}

// On failure the pixels are left partly filled, and ParseCursorFile drops the whole cursor.
bool DecodePixels(const Bytes& bytes, const Picture& picture, CursorObject& cursor) {
  cursor.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  for (int32_t y = 0; y < picture.height; ++y) {
    // Turns the rows top down: with 32 rows, y = 0 reads file row 31.
    const auto fileRow = static_cast<size_t>(picture.height - 1 - y);
    for (int32_t x = 0; x < picture.width; ++x) {
      const auto colour = XorPixel(bytes, picture, x, fileRow);
      if (!colour) return false;
      cursor.pixels[static_cast<size_t>(y * picture.width + x)] = *colour;
    }
  }
  return true;
}

// Pictures without alpha (every bitmap below 32 bits, and 32-bit ones whose
// alpha is all zero) take their transparency from the AND mask.
void ApplyMask(const Bytes& bytes, const Picture& picture, CursorObject& cursor) {
  bool hasAlpha = false;
  if (picture.bits == 32) {
    // A single pixel with non-zero alpha is enough to keep the picture's own alpha everywhere and
    // ignore the mask.
    for (uint32_t pixel : cursor.pixels) hasAlpha = hasAlpha || (pixel >> 24) != 0;
  }
  if (hasAlpha) return;
  for (int32_t y = 0; y < picture.height; ++y) {
    const auto fileRow = static_cast<size_t>(picture.height - 1 - y);
    for (int32_t x = 0; x < picture.width; ++x) {
      uint32_t& pixel = cursor.pixels[static_cast<size_t>(y * picture.width + x)];
      const bool clear = picture.hasMask && MaskedOut(bytes, picture, x, fileRow);
      // A masked pixel loses its colour as well as its alpha, so XOR colours under the mask have
      // no inverting effect. Without a mask every pixel becomes opaque.
      pixel = clear ? 0 : (pixel | kOpaque);
    }
  }
}

// Owns the loaded cursors. Each sits behind its own pointer, so a handle given out keeps its
// address while the list grows.
std::deque<std::unique_ptr<CursorObject>>& LoadedCursors() {
  return Lasting<std::deque<std::unique_ptr<CursorObject>>>();
}

}  // namespace

// The order matters: XorPixel and MaskedOut index the bytes without checks, relying on the bounds
// that ReadEntry and Lay have established. ApplyMask comes last because it edits the decoded
// pixels.
std::optional<CursorObject> ParseCursorFile(const Bytes& bytes) {
  const auto entry = ReadEntry(bytes);
  if (!entry || IsPng(bytes, *entry)) return std::nullopt;
  auto picture = ReadHeader(bytes, *entry);
  if (!picture || !Lay(*picture, *entry)) return std::nullopt;
  CursorObject cursor{entry->width, entry->height, entry->hotSpotX, entry->hotSpotY, {}};
  if (!DecodePixels(bytes, *picture, cursor)) return std::nullopt;
  ApplyMask(bytes, *picture, cursor);
  return cursor;
}

// A null name gives null before LoadReportingFailure is entered. Every parse failure gets the same
// message, whatever the cause, and each successful call adds a new cursor, even for a file loaded
// before.
CursorHandle LoadCursorFromFile(const char* fileName) {
  if (fileName == nullptr) return nullptr;
  const std::string path = NativePath(fileName);
  return LoadReportingFailure(path, [&](std::string& failure) -> CursorHandle {
    const auto bytes = ReadWholeFile(path, kMaxFileBytes, failure);
    if (!bytes) return nullptr;
    auto cursor = ParseCursorFile(*bytes);
    if (!cursor) {
      failure = Said(GameTexts().notACursorFile);
      return nullptr;
    }
    LoadedCursors().push_back(std::make_unique<CursorObject>(std::move(*cursor)));
    return LoadedCursors().back().get();
  });
}

}  // namespace platform
