#include "platform/bitmap.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <string>
#include <utility>

#include "platform/common/bmp_decoder.h"
#include "platform/internal/backend.h"
#include "platform/internal/failure_switches.h"
#include "platform/internal/files.h"
#include "platform/internal/native_pixels.h"

namespace platform {
namespace {

// A file holds its headers, a palette and at most 32 bits per pixel.
constexpr size_t kMaxBitmapFileBytes = kMaxBitmapPixels * 4 + (1u << 16);

// The decoder writes straight into the bitmap's 32-bit pixels.
SDL_Surface* Decode(const std::vector<uint8_t>& file, const BmpLayout& layout,
                    std::string& failure) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32,
                                                        SDL_PIXELFORMAT_RGB888);
  if (picture == nullptr) {
    failure = SDL_GetError();
    return nullptr;
  }
  const XrgbRows rows{static_cast<uint8_t*>(picture->pixels), picture->pitch};
  if (!DecodeBmpPixels(file, layout, rows, failure)) {
    SDL_FreeSurface(picture);
    return nullptr;
  }
  return picture;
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
  const auto layout = ReadBmpLayout(file, failure);
  SDL_Surface* picture = layout ? Decode(file, *layout, failure) : nullptr;
  return picture ? std::make_unique<Bitmap>(FromSdl(picture)) : nullptr;
}

namespace {

// Each picture passes through buffers of a few MB (the file, the decoded
// pixels, a scaled copy) that are freed right after. By default glibc gives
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
    if (Refuses(failures::kFailBitmapLoad, fileName)) {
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
