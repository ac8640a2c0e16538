#pragma once
// Windows BMP files read into memory, scaled on load.
#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace platform {

class Bitmap {
 public:
  explicit Bitmap(SDL_Surface* pixels);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  int32_t Width() const;
  int32_t Height() const;
  // For the platform only: 24-bit pixels.
  SDL_Surface* NativeSurface() const { return pixels_; }

 private:
  SDL_Surface* pixels_;
};
using OwnedBitmap = std::unique_ptr<Bitmap>;

struct BitmapInfo {
  int32_t width = 0;
  int32_t height = 0;
};

// Reads a BMP file (backslashes in the name stand for the folder separator)
// and scales it to width x height (0 keeps the file's size). Returns null for
// a missing, unreadable, truncated or malformed file; reports nothing.
OwnedBitmap LoadBitmapFile(const char* fileName, int32_t width, int32_t height);
BitmapInfo GetBitmapInfo(const Bitmap& bitmap);

}  // namespace platform
