#pragma once
// What the platform's own files reach in a surface or a bitmap beyond the
// game's calls: the pixels, a bitmap's hand-over, and the back buffer's
// attachment with its frame recorder.
#include "platform/bitmap.h"
#include "platform/surface.h"

namespace platform {

struct SurfaceAccess {
  // The pixels, opaque here (native_pixels.h), with every draw made.
  static NativePixels* Native(Surface& surface);
  static NativePixels* Native(const Bitmap& bitmap) { return bitmap.pixels_; }
  // Hands a bitmap's pixels over; the bitmap is empty after.
  static NativePixels* Release(Bitmap& bitmap);
  // Makes primary a primary surface owning backBuffer, whose drawing a
  // FrameRecorder records from now on.
  static void AttachBackBuffer(Surface& primary, OwnedSurface backBuffer);
  // The back buffer's recorder; null for any other surface.
  static FrameRecorder* Recorder(Surface& surface) { return surface.recorder_.get(); }
};

}  // namespace platform
