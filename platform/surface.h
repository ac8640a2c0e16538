#pragma once
// Software surfaces in the display's 16-bit pixel format, and the copies the
// game makes between them. Rectangles have exclusive right and bottom edges.
// Whoever creates a surface owns it through an OwnedSurface; everyone else
// borrows a plain Surface* and never releases it.
#include <cstdint>
#include <memory>

#include "platform/result.h"

namespace platform {

class Bitmap;
// The pixels as the platform holds them; opaque outside it
// (internal/native_pixels.h).
struct NativePixels;
class FrameRecorder;
class Surface;
using OwnedSurface = std::unique_ptr<Surface>;

enum class PixelLayout { Rgb565, Xrgb1555 };

// Exclusive right and bottom edges: the pixels left..right-1 x top..bottom-1.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const Rect&) const = default;
};

struct PixelFormat {
  uint32_t size = sizeof(PixelFormat);
  uint32_t rgbBitCount = 0;
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
};

constexpr uint32_t kDescriptionCaps = 0x1;
constexpr uint32_t kDescriptionHeight = 0x2;
constexpr uint32_t kDescriptionWidth = 0x4;
constexpr uint32_t kDescriptionBackBufferCount = 0x20;

constexpr uint32_t kCapsComplex = 0x8;
constexpr uint32_t kCapsFlip = 0x10;
constexpr uint32_t kCapsOffscreenPlain = 0x40;
constexpr uint32_t kCapsPrimarySurface = 0x200;

struct SurfaceDescription {
  uint32_t size = sizeof(SurfaceDescription);
  uint32_t flags = 0;
  uint32_t height = 0;
  uint32_t width = 0;
  int32_t pitch = 0;
  uint32_t backBufferCount = 0;
  uint32_t caps = 0;
  PixelFormat pixelFormat;
};

// Fast-copy flags: use the source's colour key, or copy every pixel.
constexpr uint32_t kFastCopyNoColorKey = 0x0;
constexpr uint32_t kFastCopySourceColorKey = 0x1;
constexpr uint32_t kFastCopyWait = 0x10;

class Surface {
 public:
  // A surface of the given size and layout filled with 0; null when the size
  // is not positive or too large, or memory runs out.
  static OwnedSurface Create(int32_t width, int32_t height, PixelLayout layout);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Fills width, height, pitch, caps and pixel format; kOk.
  Result GetDescription(SurfaceDescription& description) const;
  Result GetPixelFormat(PixelFormat& format) const;

  // The source colour key: pixels of this value are skipped by keyed copies.
  // Only the low value is used; both values must be equal.
  Result SetColorKey(uint32_t lowValue, uint32_t highValue);

  // Copies sourceRect of source to (x, y) without clipping or stretching.
  // Refused with kInvalidArgument, drawing nothing, when sourceRect is empty or
  // reaches outside source, or the destination reaches outside this surface.
  Result FastCopy(int32_t x, int32_t y, Surface* source, const Rect& sourceRect, uint32_t flags);

  // Stretches sourceRect of source (null: all of it) onto destinationRect of
  // this surface (null: all of it), nearest neighbour, without colour key.
  // Rectangles outside their surface are refused.
  Result StretchCopy(const Rect* destinationRect, Surface* source, const Rect* sourceRect);

  // Fills destinationRect (null: the whole surface) with a pixel value.
  Result ColorFill(const Rect* destinationRect, uint32_t color);

  // Replaces the contents with the bitmap, converted to this surface's layout;
  // the bitmap is copied to (0, 0) and cut at the surface's edges.
  Result CopyBitmap(const Bitmap& bitmap);

  // The back buffer attached to a primary surface, borrowed; kNotFound for a
  // surface without one.
  Result GetAttachedBackBuffer(Surface*& backBuffer);
  // Shows the attached back buffer; only on a primary surface.
  Result Flip(Surface* overrideSurface, uint32_t flags);

  int32_t Width() const;
  int32_t Height() const;
  PixelLayout Layout() const { return layout_; }
  // Reading a back buffer first finishes the drawing its frame holds back,
  // so the pixels read are those drawn; hence not const.
  uint16_t GetPixel(int32_t x, int32_t y);
  void SetPixel(int32_t x, int32_t y, uint16_t value);
  // Copies every pixel, row by row, into out (Width() * Height() values).
  void ReadPixels(uint16_t* out);
  bool IsPrimary() const { return backBuffer_ != nullptr; }

 private:
  // The back buffer's recorder draws what it held back (frame_recorder.h);
  // the platform's own files reach the pixels (surface_access.h).
  friend class FrameRecorder;
  friend struct SurfaceAccess;

  Surface(NativePixels* native, PixelLayout layout);
  bool UseColorKey(bool keyed);
  void EnsurePlainPixels();
  void BeforeChange();
  void Settle();
  Result Blit(Surface& source, const Rect& from, const Rect& to, bool keyed);
  Result Fill(const Rect& area, uint32_t value);
  bool KeyAppearsIn(const Rect& area);

  NativePixels* native_;
  PixelLayout layout_;
  bool hasColorKey_ = false;
  uint32_t colorKey_ = 0;
  // Whether SDL's key is on now: only for keyed copies (UseColorKey).
  bool keyActive_ = false;
  // Changes with every change of the pixels or the key (draw_list.h).
  uint64_t stamp_;
  OwnedSurface backBuffer_;
  // A back buffer's: what each frame draws onto it.
  std::unique_ptr<FrameRecorder> recorder_;
  // The recorder holding back a copy from these pixels: it draws before they change.
  FrameRecorder* lentTo_ = nullptr;
};

// Surfaces alive in this process: tests see that each was released once.
int LiveSurfaceCount();

}  // namespace platform
