#include "platform/bitmap.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <string>
#include <utility>

#include "platform/internal/backend.h"
#include "platform/internal/bitmap_file.h"
#include "platform/internal/files.h"
#include "platform/internal/native_pixels.h"

namespace platform {
namespace {

constexpr int32_t kMaxBitmapSide = 16384;
// The game's largest picture is 1600 x 768 (1.2 million pixels); 4 million
// leave generous room and keep a decoded picture (twice: as read, and
// converted to 32 bits) within 32 MB.
constexpr uint64_t kMaxBitmapPixels = uint64_t{2048} * 2048;
constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kMaxPaletteColors = 256;
// A file holds its headers, a palette and at most 32 bits per pixel.
constexpr size_t kMaxBitmapFileBytes = kMaxBitmapPixels * 4 + (1u << 16);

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
  constexpr uint32_t kUncompressed = 0;
  constexpr uint32_t kBitFields = 3;
  const bool knownDepth = header.bitsPerPixel == 1 || header.bitsPerPixel == 4 ||
                          header.bitsPerPixel == 8 || header.bitsPerPixel == 16 ||
                          header.bitsPerPixel == 24 || header.bitsPerPixel == 32;
  return header.infoSize >= 40 && header.infoSize <= 124 && header.planes == 1 && knownDepth &&
         (header.compression == kUncompressed || header.compression == kBitFields);
}

// A negative height stands for rows stored top down; INT_MIN has no positive
// counterpart in 32 bits.
uint64_t Rows(const BmpHeader& header) {
  const int64_t height = header.height;
  return static_cast<uint64_t>(height < 0 ? -height : height);
}

// SDL trusts the header; a file claiming more pixels than it holds, or more
// than we ever draw, must be turned away before SDL allocates for it. The
// reason in words, or null when the header is fine.
const char* HeaderProblem(const BmpHeader& header, size_t fileSize) {
  if (!KnownLayout(header)) return "unsupported BMP layout";
  const uint64_t rows = Rows(header);
  if (header.width <= 0 || header.width > kMaxBitmapSide || rows == 0 || rows > kMaxBitmapSide) {
    return "picture side out of range";
  }
  if (uint64_t(header.width) * rows > kMaxBitmapPixels) return "picture has too many pixels";
  const uint64_t headerBytes = kFileHeaderBytes + header.infoSize;
  const uint64_t paletteBytes = uint64_t(header.paletteColors) * 4;
  if (header.paletteColors > kMaxPaletteColors || headerBytes + paletteBytes > fileSize) {
    return "headers run past the end of the file";
  }
  if (header.pixelOffset < headerBytes) return "pixels start inside the headers";
  const uint64_t rowBytes = ((uint64_t(header.width) * header.bitsPerPixel + 31) / 32) * 4;
  if (header.pixelOffset > fileSize || rowBytes * rows > fileSize - header.pixelOffset) {
    return "pixels run past the end of the file";
  }
  return nullptr;
}

SDL_Surface* Decode(const std::vector<uint8_t>& file, std::string& failure) {
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_Surface* decoded = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
  SDL_Surface* converted =
      decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
  SDL_FreeSurface(decoded);
  if (converted == nullptr) failure = SDL_GetError();
  return converted;
}

SDL_Surface* ScaleTo(SDL_Surface* picture, int32_t width, int32_t height) {
  if ((width == 0 || width == picture->w) && (height == 0 || height == picture->h)) return picture;
  const int32_t w = width ? width : picture->w;
  const int32_t h = height ? height : picture->h;
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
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
NativePixels* SurfaceAccess::Release(Bitmap& bitmap) {
  return std::exchange(bitmap.pixels_, nullptr);
}
int32_t Bitmap::Width() const { return ToSdl(pixels_)->w; }
int32_t Bitmap::Height() const { return ToSdl(pixels_)->h; }

OwnedBitmap DecodeBitmapFile(const std::vector<uint8_t>& file, std::string& failure) {
  const auto header = ReadHeader(file);
  const char* problem = header ? HeaderProblem(*header, file.size()) : "not a BMP file";
  if (problem != nullptr) {
    failure = problem;
    return nullptr;
  }
  SDL_Surface* picture = Decode(file, failure);
  return picture ? std::make_unique<Bitmap>(FromSdl(picture)) : nullptr;
}

namespace {

// Each picture passes through buffers of a few MB (the file, SDL's decoded
// copy, the 32-bit copy) that are freed right after. By default glibc gives
// each back to the kernel and maps fresh pages for the next, and faulting in
// fresh pages took longer than decoding the pictures (a third of start-up).
// From the first picture on, freed memory stays for the next one.
void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  constexpr int kLargestBuffer = 32 << 20;  // glibc's limit; above any file we take
  [[maybe_unused]] static const bool kept =
      mallopt(M_MMAP_THRESHOLD, kLargestBuffer) && mallopt(M_TRIM_THRESHOLD, 2 * kLargestBuffer);
#endif
}

OwnedBitmap LoadChecked(const std::string& path, int32_t width, int32_t height,
                        std::string& failure) {
  KeepFreedMemoryForReuse();
  const auto file = ReadWholeFile(path, kMaxBitmapFileBytes, failure);
  if (!file) return nullptr;
  OwnedBitmap bitmap = DecodeBitmapFile(*file, failure);
  if (bitmap == nullptr) return nullptr;
  SDL_Surface* picture = ScaleTo(ToSdl(SurfaceAccess::Release(*bitmap)), width, height);
  if (picture == nullptr) failure = SDL_GetError();
  return picture ? std::make_unique<Bitmap>(FromSdl(picture)) : nullptr;
}

}  // namespace

OwnedBitmap LoadBitmapFile(const char* fileName, int32_t width, int32_t height) {
  if (fileName == nullptr || width < 0 || height < 0 || width > kMaxBitmapSide ||
      height > kMaxBitmapSide) {
    return nullptr;
  }
  const std::string path = NativePath(fileName);
  return LoadReportingFailure(path, [&](std::string& failure) -> OwnedBitmap {
    if (backend::Refuses(headless::kFailBitmapLoad, fileName)) {
      failure = "refused by the bitmap.load failure switch";
      return nullptr;
    }
    return LoadChecked(path, width, height, failure);
  });
}

BitmapInfo GetBitmapInfo(const Bitmap& bitmap) {
  return BitmapInfo{bitmap.Width(), bitmap.Height()};
}

}  // namespace platform
