/*
 * Turns a BMP file into an owned 32-bit SDL surface, scaled if asked. LoadBitmapFile reads the
 * whole file, checks its header against the file's real size, and only then lets SDL decode it.
 * The raw surface passes from Decode through ScaleTo to Bitmap, with one owner at each step, and a
 * null at any stage ends the load.
 */
#include "platform/bitmap.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/internal/backend.h"
#include "platform/internal/files.h"
#include "platform/internal/native_pixels.h"

namespace platform {
namespace {

constexpr size_t kMaxBitmapFileBytes = 64u << 20;
// Bounds the sides claimed by the file as well as the size a caller asks for.
constexpr int32_t kMaxBitmapSide = 16384;
constexpr size_t kFileHeaderBytes = 14;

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

// The least accepted is 54 bytes: the 14-byte file header and a 40-byte info header. Offsets count
// from the start of the file, so the width at 18 is 4 bytes into the info header.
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

// SDL trusts the header; a file claiming more pixels than it holds must be
// turned away before SDL allocates for it.
bool HeaderFitsFile(const BmpHeader& header, size_t fileSize) {
  constexpr uint32_t kUncompressed = 0;
  constexpr uint32_t kBitFields = 3;
  const bool knownDepth = header.bitsPerPixel == 1 || header.bitsPerPixel == 4 ||
                          header.bitsPerPixel == 8 || header.bitsPerPixel == 16 ||
                          header.bitsPerPixel == 24 || header.bitsPerPixel == 32;
  if (header.infoSize < 40 || header.infoSize > 124 || header.planes != 1 || !knownDepth)
    return false;
  if (header.compression != kUncompressed && header.compression != kBitFields) return false;
  // A negative height is valid in BMP and means rows stored top to bottom, hence the absolute
  // value.
  if (header.width <= 0 || header.width > kMaxBitmapSide || header.height == 0 ||
      std::abs(header.height) > kMaxBitmapSide) {
    return false;
  }
  // BMP rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so
  // 12 bytes. 64-bit arithmetic keeps the products from wrapping.
  const uint64_t rowBytes = ((uint64_t(header.width) * header.bitsPerPixel + 31) / 32) * 4;
  const uint64_t pixelBytes = rowBytes * uint64_t(std::abs(header.height));
  const uint64_t paletteBytes = uint64_t(header.paletteColors) * 4;
  // pixelOffset is compared with fileSize before the subtraction, which would otherwise wrap
  // around to a huge unsigned value.
  return header.paletteColors <= 256 &&
         kFileHeaderBytes + header.infoSize + paletteBytes <= fileSize &&
         header.pixelOffset <= fileSize && pixelBytes <= fileSize - header.pixelOffset;
}

SDL_Surface* Decode(const std::vector<uint8_t>& file) {
  // The stream reads straight from file without copying it, so file must outlive the decoding.
  // Sizes up to kMaxBitmapFileBytes fit the int.
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (stream == nullptr) return nullptr;
  // The 1 makes SDL close the stream, on failure too.
  SDL_Surface* decoded = SDL_LoadBMP_RW(stream, 1);
  if (decoded == nullptr) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(decoded);
  return converted;
}

// Takes over picture: it is either returned as it is or freed, also when scaling fails. Each 0
// keeps its own side, without keeping proportions: 100 x 50 scaled to width 200, height 0 becomes
// 200 x 50.
SDL_Surface* ScaleTo(SDL_Surface* picture, int32_t width, int32_t height) {
  if ((width == 0 || width == picture->w) && (height == 0 || height == picture->h)) return picture;
  const int32_t w = width ? width : picture->w;
  const int32_t h = height ? height : picture->h;
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  // SDL_SoftStretch needs both surfaces in the same format, which Decode's conversion ensures.
  if (scaled != nullptr && SDL_SoftStretch(picture, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  SDL_FreeSurface(picture);
  return scaled;
}

}  // namespace

Bitmap::Bitmap(NativePixels* pixels) : pixels_(pixels) {}
Bitmap::~Bitmap() { SDL_FreeSurface(ToSdl(pixels_)); }
int32_t Bitmap::Width() const { return ToSdl(pixels_)->w; }
int32_t Bitmap::Height() const { return ToSdl(pixels_)->h; }

OwnedBitmap LoadBitmapFile(const char* fileName, int32_t width, int32_t height) {
  if (fileName == nullptr || width < 0 || height < 0 || width > kMaxBitmapSide ||
      height > kMaxBitmapSide || backend::Refuses(headless::kFailBitmapLoad, fileName)) {
    return nullptr;
  }
  const auto file = ReadWholeFile(NativePath(fileName), kMaxBitmapFileBytes);
  if (!file) return nullptr;
  const auto header = ReadHeader(*file);
  if (!header || !HeaderFitsFile(*header, file->size())) return nullptr;
  SDL_Surface* picture = Decode(*file);
  if (picture == nullptr) return nullptr;
  picture = ScaleTo(picture, width, height);
  // From here the Bitmap owns the surface and frees it in its destructor.
  return picture ? std::make_unique<Bitmap>(FromSdl(picture)) : nullptr;
}

BitmapInfo GetBitmapInfo(const Bitmap& bitmap) {
  return BitmapInfo{bitmap.Width(), bitmap.Height()};
}

}  // namespace platform
