// SDL2's software surface and audio format calls that the common part of the
// platform makes, for the browser build (see SDL.h beside this file).
#include <algorithm>
#include <cstring>
#include <new>

#include "SDL.h"

namespace {

// Keeps pixel surfaces in heap memory and fills, copies, converts and stretches them row by row.
// Each surface points at one of three shared format descriptions, so equal format pointers mean
// equal layouts. The drawing calls settle their rectangles first, by cutting or by refusing them,
// because the row loops below do no bounds checks of their own. A failing call leaves its reason
// in lastError for SDL_GetError, and a later success does not clear it.
const char* lastError = "";

// Every failing call says why, as SDL does; returns `failed` for brevity.
template <typename T>
T Fail(const char* reason, T failed) {
  // Only the pointer is kept, so the reason must outlive the call; the callers here pass string
  // literals.
  lastError = reason;
  return failed;
}

// Shared by all surfaces of a layout and never freed: writing through one surface's format pointer
// would change the others too.
SDL_PixelFormat kRgb555{SDL_PIXELFORMAT_RGB555, 16, 2, 0x7C00, 0x03E0, 0x001F, 0};
SDL_PixelFormat kRgb565{SDL_PIXELFORMAT_RGB565, 16, 2, 0xF800, 0x07E0, 0x001F, 0};
SDL_PixelFormat kRgb888{SDL_PIXELFORMAT_RGB888, 32, 4, 0xFF0000, 0x00FF00, 0x0000FF, 0};

SDL_PixelFormat* FormatOf(Uint32 format) {
  switch (format) {
    case SDL_PIXELFORMAT_RGB555: return &kRgb555;
    case SDL_PIXELFORMAT_RGB565: return &kRgb565;
    case SDL_PIXELFORMAT_RGB888: return &kRgb888;
    default: return nullptr;
  }
}

Uint8* Row(SDL_Surface* surface, int y) {
  // The pitch counts bytes and may include padding, so rows are stepped in bytes before the caller
  // casts to its pixel type.
  return static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
}

SDL_Rect WholeOf(const SDL_Surface* surface) { return SDL_Rect{0, 0, surface->w, surface->h}; }

// Cuts `rect` to the surface; false when nothing is left.
bool ClipTo(SDL_Rect& rect, const SDL_Surface* surface) {
  // For x = -3 and w = 10 on a surface 5 wide, left is 0 and right is 5, giving w = 5. The
  // rectangle is overwritten even when the result is false, and its size may then be negative.
  const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
  const int right = std::min(rect.x + rect.w, surface->w);
  const int bottom = std::min(rect.y + rect.h, surface->h);
  rect = SDL_Rect{left, top, right - left, bottom - top};
  return rect.w > 0 && rect.h > 0;
}

// SDL's blit clipping: the source rectangle is cut to the source, placed at
// the destination's corner, and both are cut to the destination.
bool ClipBlit(const SDL_Surface* source, SDL_Rect& from, const SDL_Surface* destination,
              SDL_Rect& to) {
  // Taken before ClipTo overwrites the negative corner. A source x of -3 with w = 10 becomes x =
  // 0, w = 7 on a wide enough source, and the destination moves 3 to the right so the remaining
  // pixels land where they would have.
  const int shiftX = std::max(0, -from.x), shiftY = std::max(0, -from.y);
  if (!ClipTo(from, source)) return false;
  to = SDL_Rect{to.x + shiftX, to.y + shiftY, from.w, from.h};
  const SDL_Rect placed = to;
  if (!ClipTo(to, destination)) return false;
  // What the destination cut off at the left or top is skipped in the source as well. With a
  // destination x of -4 and w = 10, the copy starts 4 pixels further into the source and is 6
  // wide.
  from = SDL_Rect{from.x + (to.x - placed.x), from.y + (to.y - placed.y), to.w, to.h};
  return true;
}

void CopyRows16(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* destination,
                const SDL_Rect& to) {
  for (int row = 0; row < from.h; ++row) {
    const auto* in = reinterpret_cast<const Uint16*>(Row(source, from.y + row)) + from.x;
    auto* out = reinterpret_cast<Uint16*>(Row(destination, to.y + row)) + to.x;
    if (!source->keyed) {
      std::memcpy(out, in, size_t(from.w) * sizeof(Uint16));
      continue;
    }
    // A select rather than a branch: the compiler turns it into vector code.
    const Uint16 key = static_cast<Uint16>(source->key);
    for (int x = 0; x < from.w; ++x) out[x] = in[x] == key ? out[x] : in[x];
  }
}

// 8-bit channels to 16 bits, dropping the low bits as SDL's blitters do.
Uint16 Pack(Uint32 rgb, const SDL_PixelFormat& format) {
  const Uint32 red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
  if (format.format == SDL_PIXELFORMAT_RGB565) {
    // 0xFF8040 gives red 31, green 32 and blue 8, packed as 0xFC08.
    return static_cast<Uint16>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
  }
  // Green keeps 5 bits here, so 0xFF8040 becomes 0x7E08.
  return static_cast<Uint16>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
}

void ConvertRows(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* destination,
                 const SDL_Rect& to) {
  for (int row = 0; row < from.h; ++row) {
    // The cast comes before adding from.x, so the offset counts pixels rather than bytes.
    const auto* in = reinterpret_cast<const Uint32*>(Row(source, from.y + row)) + from.x;
    auto* out = reinterpret_cast<Uint16*>(Row(destination, to.y + row)) + to.x;
    for (int x = 0; x < from.w; ++x) out[x] = Pack(in[x], *destination->format);
  }
}

// SDL's nearest-neighbour stepping: 16.16 fixed point starting half a step in.
template <typename Pixel>
void StretchRows(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* destination,
                 const SDL_Rect& to) {
  // Both target sizes must be above zero, which Inside ensures. Shrinking 4 pixels to 2 gives a
  // step of 2.0 and a start of 1.0, reading pixels 1 and 3; widening 2 to 4 reads 0, 0, 1, 1.
  const Uint32 stepY = (Uint32(from.h) << 16) / Uint32(to.h);
  const Uint32 stepX = (Uint32(from.w) << 16) / Uint32(to.w);
  Uint32 posY = stepY / 2;
  for (int row = 0; row < to.h; ++row, posY += stepY) {
    const auto* in = reinterpret_cast<const Pixel*>(Row(source, from.y + int(posY >> 16))) + from.x;
    auto* out = reinterpret_cast<Pixel*>(Row(destination, to.y + row)) + to.x;
    Uint32 posX = stepX / 2;
    for (int x = 0; x < to.w; ++x, posX += stepX) out[x] = in[posX >> 16];
  }
}

// Unlike ClipTo this refuses instead of cutting, since cutting one rectangle would change the
// scale of the stretch.
bool Inside(const SDL_Rect& rect, const SDL_Surface* surface) {
  return rect.x >= 0 && rect.y >= 0 && rect.w > 0 && rect.h > 0 && rect.x + rect.w <= surface->w &&
         rect.y + rect.h <= surface->h;
}

}  // namespace

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 /*flags*/, int width, int height, int depth,
                                            Uint32 format) {
  SDL_PixelFormat* layout = FormatOf(format);
  if (layout == nullptr || depth != layout->BitsPerPixel || width <= 0 || height <= 0) {
    return Fail("surface size or format not in the subset", nullptr);
  }
  // Rows are rounded up to 4 bytes: 5 pixels of 16 bits take 10 bytes and get a pitch of 12.
  const int pitch = (width * layout->BytesPerPixel + 3) & ~3;
  // The trailing parentheses zero the pixels, and nothrow turns a failed allocation into a null
  // that can be reported.
  auto* pixels = new (std::nothrow) Uint8[size_t(pitch) * size_t(height)]();
  if (pixels == nullptr) return Fail("out of memory", nullptr);
  auto* surface = new SDL_Surface{};
  surface->format = layout;
  surface->w = width;
  surface->h = height;
  surface->pitch = pitch;
  surface->pixels = pixels;
  return surface;
}

void SDL_FreeSurface(SDL_Surface* surface) {
  if (surface == nullptr) return;
  // The surface owns its pixels, allocated as Uint8, but not its shared format.
  delete[] static_cast<Uint8*>(surface->pixels);
  delete surface;
}

int SDL_LockSurface(SDL_Surface*) { return 0; }
void SDL_UnlockSurface(SDL_Surface*) {}
// The request is accepted without setting SDL_RLEACCEL, so SDL_MUSTLOCK stays false.
int SDL_SetSurfaceRLE(SDL_Surface*, int) { return 0; }
int SDL_SetSurfaceBlendMode(SDL_Surface*, SDL_BlendMode) { return 0; }

int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key) {
  if (surface == nullptr) return Fail("no surface", -1);
  // A zero flag turns keying off. Only the 16-bit copy between equal layouts looks at the key.
  surface->keyed = flag != 0;
  surface->key = key;
  return 0;
}

int SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 color) {
  if (surface == nullptr) return Fail("no surface", -1);
  SDL_Rect area = rect ? *rect : WholeOf(surface);
  // An area entirely outside the surface is a success with nothing drawn.
  if (!ClipTo(area, surface)) return 0;
  for (int row = 0; row < area.h; ++row) {
    if (surface->format->BytesPerPixel == 2) {
      auto* out = reinterpret_cast<Uint16*>(Row(surface, area.y + row)) + area.x;
      // The colour must already be in the surface's own layout; 16-bit surfaces take its low 16
      // bits.
      std::fill_n(out, area.w, static_cast<Uint16>(color));
    } else {
      auto* out = reinterpret_cast<Uint32*>(Row(surface, area.y + row)) + area.x;
      std::fill_n(out, area.w, color);
    }
  }
  return 0;
}

int SDL_BlitSurface(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination,
                    SDL_Rect* destinationRect) {
  if (source == nullptr || destination == nullptr) return Fail("no surface", -1);
  SDL_Rect from = sourceRect ? *sourceRect : WholeOf(source);
  // Only the corner of the destination rectangle is read; the size comes from the source.
  SDL_Rect to{destinationRect ? destinationRect->x : 0, destinationRect ? destinationRect->y : 0, 0,
              0};
  const bool sameLayout = source->format == destination->format;
  const bool fromBitmap = source->format == &kRgb888 && destination->format->BytesPerPixel == 2;
  if (!sameLayout && !fromBitmap) return Fail("blit between formats not in the subset", -1);
  if (ClipBlit(source, from, destination, to)) {
    if (sameLayout && source->format->BytesPerPixel == 2) {
      CopyRows16(source, from, destination, to);
    } else if (fromBitmap) {
      ConvertRows(source, from, destination, to);
    } else {
      // Reached by two RGB888 surfaces, which pass the layout check above but have no row copy.
      return Fail("blit between formats not in the subset", -1);
    }
  } else {
    to.w = to.h = 0;
  }
  // The caller gets back the area really drawn, with zero size if clipping left nothing.
  if (destinationRect) *destinationRect = to;
  return 0;
}

int SDL_SoftStretch(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination,
                    const SDL_Rect* destinationRect) {
  if (source == nullptr || destination == nullptr || source->format != destination->format) {
    return Fail("stretch between different formats", -1);
  }
  const SDL_Rect from = sourceRect ? *sourceRect : WholeOf(source);
  const SDL_Rect to = destinationRect ? *destinationRect : WholeOf(destination);
  if (!Inside(from, source) || !Inside(to, destination)) {
    return Fail("stretch rectangle outside its surface", -1);
  }
  // Pixels are moved whole without looking at their channels, so the pixel size alone picks the
  // loop.
  if (source->format->BytesPerPixel == 2) {
    StretchRows<Uint16>(source, from, destination, to);
  } else {
    StretchRows<Uint32>(source, from, destination, to);
  }
  return 0;
}

SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* surface, Uint32 format, Uint32 /*flags*/) {
  if (surface == nullptr || surface->format->format != format) {
    return Fail("conversion between formats not in the subset", nullptr);
  }
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h,
                                                     surface->format->BitsPerPixel, format);
  if (copy != nullptr) {
    // Equal width and format give both surfaces the same pitch, so the block can be copied at
    // once, padding included.
    std::memcpy(copy->pixels, surface->pixels, size_t(surface->pitch) * size_t(surface->h));
  }
  return copy;
}

// ---- Sample conversion: none (see SDL_audio.h) ----

int SDL_BuildAudioCVT(SDL_AudioCVT* cvt, SDL_AudioFormat sourceFormat, Uint8 sourceChannels,
                      int sourceRate, SDL_AudioFormat targetFormat, Uint8 targetChannels,
                      int targetRate) {
  if (cvt == nullptr) return Fail("no conversion to build", -1);
  *cvt = SDL_AudioCVT{};
  const bool same =
      sourceFormat == targetFormat && sourceChannels == targetChannels && sourceRate == targetRate;
  return same ? 0 : Fail("sample conversion is not part of the browser build", -1);
}

int SDL_ConvertAudio(SDL_AudioCVT* cvt) {
  if (cvt == nullptr || cvt->needed)
    return Fail("sample conversion is not part of the browser build", -1);
  // The samples in buf stay as they are, so the converted length equals the input length.
  cvt->len_cvt = cvt->len;
  return 0;
}

const char* SDL_GetError() { return lastError; }
