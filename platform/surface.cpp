/*
 * Keeps 16-bit pixel surfaces in SDL memory and copies, stretches and fills rectangles between
 * them. A call checks its rectangles first, then puts the source's colour key into the state the
 * copy needs, then hands the work to SDL. SDL keeps the key and its run-length encoding on the
 * surface itself, so keyActive_ mirrors that state, and UseColorKey, SetColorKey and
 * EnsurePlainPixels must keep the two in step. Code here that touches pixels directly calls
 * EnsurePlainPixels before it takes the pixel pointer, as an encoded surface has none to read.
 */
#include "platform/surface.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "platform/bitmap.h"
#include "platform/internal/native_pixels.h"

namespace platform {
namespace {

// Raised in the constructor and lowered in the destructor, so a back buffer counts as a surface of
// its own beside its primary.
std::atomic<int> liveSurfaces{0};

// At this limit a row takes 16384 * 2 = 32768 bytes and a whole surface 512 MiB, so the y * pitch
// offsets computed below stay within int.
constexpr int32_t kMaxSurfaceSide = 16384;

uint32_t SdlFormat(PixelLayout layout) {
  return layout == PixelLayout::Rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
}

// Besides keeping to the edges, this refuses empty and reversed rectangles. With width 100, a
// right edge of 100 passes, since it is exclusive, and 101 does not.
bool Inside(const Rect& rect, int32_t width, int32_t height) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         rect.right <= width && rect.bottom <= height;
}

SDL_Rect ToSdl(const Rect& rect) {
  return SDL_Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Rect Whole(const Surface& surface) { return Rect{0, 0, surface.Width(), surface.Height()}; }

}  // namespace

OwnedSurface Surface::Create(int32_t width, int32_t height, PixelLayout layout) {
  if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
    return nullptr;
  }
  SDL_Surface* native = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SdlFormat(layout));
  if (native == nullptr) return nullptr;
  SDL_FillRect(native, nullptr, 0);
  // From here the Surface owns the SDL surface and frees it in its destructor.
  return OwnedSurface(new Surface(FromSdl(native), layout));
}

Surface::Surface(NativePixels* native, PixelLayout layout) : native_(native), layout_(layout) {
  ++liveSurfaces;
}

Surface::~Surface() {
  // Released by hand so that the back buffer goes while this surface's pixels still exist; as a
  // member it would go after the destructor's body.
  backBuffer_.reset();
  SDL_FreeSurface(ToSdl(native_));
  --liveSurfaces;
}

int LiveSurfaceCount() { return liveSurfaces.load(); }

int32_t Surface::Width() const { return ToSdl(native_)->w; }
int32_t Surface::Height() const { return ToSdl(native_)->h; }

// A run-length encoded surface has no plain pixels; reading or filling one
// gives the encoding up until the next keyed copy asks for it again.
void Surface::EnsurePlainPixels() const {
  // True while the surface is run-length encoded; a plain surface returns here at no cost and
  // keeps its key state.
  if (!SDL_MUSTLOCK(ToSdl(native_))) return;
  // Locking decodes the pixels; with the key off, unlocking keeps them plain.
  SDL_LockSurface(ToSdl(native_));
  SDL_SetSurfaceRLE(ToSdl(native_), 0);
  SDL_SetColorKey(ToSdl(native_), SDL_FALSE, 0);
  SDL_UnlockSurface(ToSdl(native_));
  // Without this UseColorKey would take the key for still on, and the next keyed copy would draw
  // the key-coloured pixels too.
  keyActive_ = false;
}

// The caller keeps x and y inside the surface; nothing is checked here. Rows are found by pitch,
// not width, because SDL pads them to a multiple of 4 bytes: a surface 3 pixels wide has 6 bytes
// of pixels per row and a pitch of 8.
uint16_t Surface::GetPixel(int32_t x, int32_t y) const {
  EnsurePlainPixels();
  const auto* row = static_cast<const uint8_t*>(ToSdl(native_)->pixels) + y * ToSdl(native_)->pitch;
  return reinterpret_cast<const uint16_t*>(row)[x];
}

void Surface::ReadPixels(uint16_t* out) const {
  EnsurePlainPixels();
  const auto* rows = static_cast<const uint8_t*>(ToSdl(native_)->pixels);
  const size_t rowBytes = size_t(ToSdl(native_)->w) * sizeof(uint16_t);
  for (int32_t y = 0; y < ToSdl(native_)->h; ++y) {
    // Out has no padding between rows: with width 3, row 1 starts at out + 3 even though it lies 8
    // bytes into the surface.
    std::memcpy(out + size_t(y) * size_t(ToSdl(native_)->w), rows + y * ToSdl(native_)->pitch,
                rowBytes);
  }
}

void Surface::SetPixel(int32_t x, int32_t y, uint16_t value) {
  EnsurePlainPixels();
  auto* row = static_cast<uint8_t*>(ToSdl(native_)->pixels) + y * ToSdl(native_)->pitch;
  reinterpret_cast<uint16_t*>(row)[x] = value;
}

Result Surface::GetDescription(SurfaceDescription& description) const {
  description.flags = kDescriptionCaps | kDescriptionWidth | kDescriptionHeight;
  description.width = static_cast<uint32_t>(Width());
  description.height = static_cast<uint32_t>(Height());
  description.pitch = ToSdl(native_)->pitch;
  // A surface counts as primary once a back buffer is attached; until then it is described as a
  // plain offscreen one.
  description.caps =
      IsPrimary() ? (kCapsPrimarySurface | kCapsFlip | kCapsComplex) : kCapsOffscreenPlain;
  description.backBufferCount = IsPrimary() ? 1 : 0;
  return GetPixelFormat(description.pixelFormat);
}

Result Surface::GetPixelFormat(PixelFormat& format) const {
  // Both layouts report 16 bits, though Xrgb1555 leaves one unused. The masks tell them apart:
  // green is 0x07E0 in Rgb565 and 0x03E0 in Xrgb1555.
  format.rgbBitCount = 16;
  format.redMask = ToSdl(native_)->format->Rmask;
  format.greenMask = ToSdl(native_)->format->Gmask;
  format.blueMask = ToSdl(native_)->format->Bmask;
  return kOk;
}

Result Surface::SetColorKey(uint32_t lowValue, uint32_t highValue) {
  if (lowValue != highValue || lowValue > 0xFFFF) return kInvalidArgument;
  hasColorKey_ = true;
  colorKey_ = lowValue;
  // Marks the key as off, so the next keyed copy gives SDL the new value. Left on, UseColorKey
  // would return early and the old key would stay in force.
  keyActive_ = false;
  SDL_SetColorKey(ToSdl(native_), SDL_FALSE, 0);
  return kOk;
}

// SDL applies a surface's key to every blit from it, so the key is switched
// on only for keyed copies; run-length encoding makes those near memcpy speed.
bool Surface::UseColorKey(bool keyed) {
  // A keyed copy from a surface that was never given a key is a plain copy, not an error.
  const bool wanted = keyed && hasColorKey_;
  // Repeated copies of the same kind stop here: of two keyed copies in a row, the first sets key
  // and encoding and the second changes nothing.
  if (wanted == keyActive_) return true;
  if (SDL_SetColorKey(ToSdl(native_), wanted ? SDL_TRUE : SDL_FALSE, colorKey_) != 0) return false;
  if (wanted) SDL_SetSurfaceRLE(ToSdl(native_), 1);
  keyActive_ = wanted;
  return true;
}

// The flags are tested for the source key bit alone, so kFastCopyWait changes nothing. Both
// rectangles are checked before the source's key is touched, so a refused call leaves both
// surfaces as they were.
Result Surface::FastCopy(int32_t x, int32_t y, Surface* source, const Rect& sourceRect,
                         uint32_t flags) {
  if (source == nullptr || source == this) return kInvalidArgument;
  if (!Inside(sourceRect, source->Width(), source->Height())) return kInvalidArgument;
  // The destination takes the source rectangle's size: 10 pixels copied to x = 95 end at 105,
  // which a surface 100 wide refuses rather than clips.
  const Rect destination{x, y, x + (sourceRect.right - sourceRect.left),
                         y + (sourceRect.bottom - sourceRect.top)};
  if (!Inside(destination, Width(), Height())) return kInvalidArgument;
  if (!source->UseColorKey((flags & kFastCopySourceColorKey) != 0)) return kFailed;
  SDL_Rect from = ToSdl(sourceRect);
  SDL_Rect to = ToSdl(destination);
  return SDL_BlitSurface(ToSdl(source->native_), &from, ToSdl(native_), &to) == 0 ? kOk : kFailed;
}

Result Surface::StretchCopy(const Rect* destinationRect, Surface* source, const Rect* sourceRect) {
  if (source == nullptr || source == this) return kInvalidArgument;
  const Rect to = destinationRect ? *destinationRect : Whole(*this);
  const Rect from = sourceRect ? *sourceRect : Whole(*source);
  if (!Inside(to, Width(), Height()) || !Inside(from, source->Width(), source->Height())) {
    return kInvalidArgument;
  }
  // Switches off a key that an earlier keyed FastCopy left on in this source.
  if (!source->UseColorKey(false)) return kFailed;
  SDL_Rect sdlFrom = ToSdl(from);
  SDL_Rect sdlTo = ToSdl(to);
  // SDL_SoftStretch converts no pixels and needs one format on both sides, so mixed layouts are
  // refused as a bad argument.
  if (ToSdl(native_)->format->format != ToSdl(source->native_)->format->format)
    return kInvalidArgument;
  return SDL_SoftStretch(ToSdl(source->native_), &sdlFrom, ToSdl(native_), &sdlTo) == 0 ? kOk
                                                                                        : kFailed;
}

Result Surface::ColorFill(const Rect* destinationRect, uint32_t color) {
  const Rect area = destinationRect ? *destinationRect : Whole(*this);
  if (!Inside(area, Width(), Height())) return kInvalidArgument;
  // Also drops the key, so the next keyed copy from this surface encodes the new pixels, not the
  // old ones.
  EnsurePlainPixels();
  SDL_Rect sdlArea = ToSdl(area);
  // The pixel value is the low 16 bits: 0x12345 fills with 0x2345.
  return SDL_FillRect(ToSdl(native_), &sdlArea, color & 0xFFFF) == 0 ? kOk : kFailed;
}

// No size check is needed, as SDL clips the blit. A 40x30 bitmap on a 32x32 surface fills 32x30
// pixels and leaves the last two rows as they were.
Result Surface::CopyBitmap(const Bitmap& bitmap) {
  if (!UseColorKey(false)) return kFailed;
  SDL_Surface* pixels = NativeSurface(bitmap);
  // SDL would otherwise blend a bitmap that has an alpha channel with the old contents instead of
  // replacing them.
  SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
  SDL_Rect from{0, 0, pixels->w, pixels->h};
  SDL_Rect to{0, 0, pixels->w, pixels->h};
  return SDL_BlitSurface(pixels, &from, ToSdl(native_), &to) == 0 ? kOk : kFailed;
}

Result Surface::GetAttachedBackBuffer(Surface*& backBuffer) {
  // Written on failure too: the caller's pointer becomes null along with kNotFound.
  backBuffer = backBuffer_.get();
  return backBuffer ? kOk : kNotFound;
}

// Takes ownership and so makes this surface primary. A back buffer attached earlier is destroyed,
// and pointers borrowed to it end with it.
void Surface::AttachBackBuffer(OwnedSurface backBuffer) { backBuffer_ = std::move(backBuffer); }

}  // namespace platform
