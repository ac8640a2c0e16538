#pragma once
// Surfaces and bitmaps keep an SDL surface behind the opaque NativePixels
// pointer, so the public headers name no SDL type. The pointer is only ever
// converted back, never used as a NativePixels.
#include <SDL.h>

#include "platform/bitmap.h"
#include "platform/internal/surface_access.h"
#include "platform/surface.h"

namespace platform {

inline NativePixels* FromSdl(SDL_Surface* surface) {
  return reinterpret_cast<NativePixels*>(surface);
}
inline SDL_Surface* ToSdl(NativePixels* pixels) { return reinterpret_cast<SDL_Surface*>(pixels); }

// The pixels of a surface (16-bit, every draw made) or a bitmap (24-bit), borrowed.
inline SDL_Surface* NativeSurface(Surface& surface) {
  return ToSdl(SurfaceAccess::Native(surface));
}
inline SDL_Surface* NativeSurface(const Bitmap& bitmap) {
  return ToSdl(SurfaceAccess::Native(bitmap));
}

}  // namespace platform
