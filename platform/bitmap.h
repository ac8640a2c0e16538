#pragma once
// Windows BMP files read into memory, scaled on load.
#include <cstdint>
#include <memory>

namespace platform {

// Opaque outside the platform (internal/native_pixels.h).
struct NativePixels;

class Bitmap {
 public:
  // Takes ownership of 24-bit pixels.
  explicit Bitmap(NativePixels* pixels);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  int32_t Width() const;
  int32_t Height() const;

 private:
  // The platform's own files reach the pixels (internal/surface_access.h).
  friend struct SurfaceAccess;
  NativePixels* pixels_;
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
