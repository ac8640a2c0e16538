#include "platform/surface.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/bitmap.h"
#include "platform/common/frame_recorder.h"
#include "platform/internal/backend.h"
#include "platform/internal/native_pixels.h"

namespace platform {
namespace {

std::atomic<int> liveSurfaces{0};

constexpr int32_t kMaxSurfaceSide = 16384;

uint32_t SdlFormat(PixelLayout layout) {
  return layout == PixelLayout::Rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
}

bool Inside(const Rect& rect, int32_t width, int32_t height) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         rect.right <= width && rect.bottom <= height;
}

SDL_Rect ToSdl(const Rect& rect) {
  return SDL_Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Rect Whole(const Surface& surface) { return Rect{0, 0, surface.Width(), surface.Height()}; }

// Whether any pixel of area holds value; the surface's pixels must be plain.
bool HoldsValue(const SDL_Surface* native, const Rect& area, uint32_t value) {
  for (int32_t y = area.top; y < area.bottom; ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(
        static_cast<const uint8_t*>(native->pixels) + y * native->pitch);
    if (std::find(row + area.left, row + area.right, value) != row + area.right) return true;
  }
  return false;
}

}  // namespace

OwnedSurface Surface::Create(int32_t width, int32_t height, PixelLayout layout) {
  if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
    return nullptr;
  }
  SDL_Surface* native = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SdlFormat(layout));
  // SDL hands a new surface over zero-filled: black, as a new surface must be.
  if (native == nullptr) return nullptr;
  return OwnedSurface(new Surface(FromSdl(native), layout));
}

Surface::Surface(NativePixels* native, PixelLayout layout)
    : native_(native), layout_(layout), stamp_(NextContentStamp()) {
  ++liveSurfaces;
}

Surface::~Surface() {
  BeforeChange();
  backBuffer_.reset();
  recorder_.reset();
  SDL_FreeSurface(ToSdl(native_));
  --liveSurfaces;
}

int LiveSurfaceCount() { return liveSurfaces.load(); }

int32_t Surface::Width() const { return ToSdl(native_)->w; }
int32_t Surface::Height() const { return ToSdl(native_)->h; }

NativePixels* SurfaceAccess::Native(Surface& surface) {
  surface.Settle();
  return surface.native_;
}

void SurfaceAccess::AttachBackBuffer(Surface& primary, OwnedSurface backBuffer) {
  primary.backBuffer_ = std::move(backBuffer);
  if (primary.backBuffer_) {
    primary.backBuffer_->recorder_ = std::make_unique<FrameRecorder>(*primary.backBuffer_);
  }
}

// A recorder that holds back a copy from these pixels draws it first.
void Surface::BeforeChange() {
  if (lentTo_) lentTo_->Settle();
}

// A back buffer's pixels become all that its frame drew.
void Surface::Settle() {
  if (recorder_) recorder_->Settle();
}

// A run-length encoded surface has no plain pixels; reading or filling one
// gives the encoding up until the next keyed copy asks for it again.
void Surface::EnsurePlainPixels() {
  if (!SDL_MUSTLOCK(ToSdl(native_))) return;
  // Locking decodes the pixels; with the key off, unlocking keeps them plain.
  SDL_LockSurface(ToSdl(native_));
  SDL_SetSurfaceRLE(ToSdl(native_), 0);
  SDL_SetColorKey(ToSdl(native_), SDL_FALSE, 0);
  SDL_UnlockSurface(ToSdl(native_));
  keyActive_ = false;
}

// Whether the key is set and any pixel of area holds it.
bool Surface::KeyAppearsIn(const Rect& area) {
  if (!hasColorKey_) return false;
  SDL_LockSurface(ToSdl(native_));
  const bool inside = HoldsValue(ToSdl(native_), area, colorKey_);
  SDL_UnlockSurface(ToSdl(native_));
  return inside;
}

uint16_t Surface::GetPixel(int32_t x, int32_t y) {
  Settle();
  EnsurePlainPixels();
  const auto* row = static_cast<const uint8_t*>(ToSdl(native_)->pixels) + y * ToSdl(native_)->pitch;
  return reinterpret_cast<const uint16_t*>(row)[x];
}

void Surface::ReadPixels(uint16_t* out) {
  Settle();
  EnsurePlainPixels();
  const auto* rows = static_cast<const uint8_t*>(ToSdl(native_)->pixels);
  const size_t rowBytes = size_t(ToSdl(native_)->w) * sizeof(uint16_t);
  for (int32_t y = 0; y < ToSdl(native_)->h; ++y) {
    std::memcpy(out + size_t(y) * size_t(ToSdl(native_)->w), rows + y * ToSdl(native_)->pitch,
                rowBytes);
  }
}

void Surface::SetPixel(int32_t x, int32_t y, uint16_t value) {
  BeforeChange();
  if (recorder_) recorder_->Interrupt();
  EnsurePlainPixels();
  auto* row = static_cast<uint8_t*>(ToSdl(native_)->pixels) + y * ToSdl(native_)->pitch;
  reinterpret_cast<uint16_t*>(row)[x] = value;
  stamp_ = NextContentStamp();
  if (recorder_)
    recorder_->Record(DrawOp{0, Rect{}, Rect{x, y, x + 1, y + 1}, value}, nullptr, true);
}

Result Surface::GetDescription(SurfaceDescription& description) const {
  description.flags = kDescriptionCaps | kDescriptionWidth | kDescriptionHeight;
  description.width = static_cast<uint32_t>(Width());
  description.height = static_cast<uint32_t>(Height());
  description.pitch = ToSdl(native_)->pitch;
  description.caps =
      IsPrimary() ? (kCapsPrimarySurface | kCapsFlip | kCapsComplex) : kCapsOffscreenPlain;
  description.backBufferCount = IsPrimary() ? 1 : 0;
  return GetPixelFormat(description.pixelFormat);
}

Result Surface::GetPixelFormat(PixelFormat& format) const {
  format.rgbBitCount = 16;
  format.redMask = ToSdl(native_)->format->Rmask;
  format.greenMask = ToSdl(native_)->format->Gmask;
  format.blueMask = ToSdl(native_)->format->Bmask;
  return kOk;
}

Result Surface::SetColorKey(uint32_t lowValue, uint32_t highValue) {
  if (lowValue != highValue || lowValue > 0xFFFF) return kInvalidArgument;
  BeforeChange();
  hasColorKey_ = true;
  colorKey_ = lowValue;
  keyActive_ = false;
  SDL_SetColorKey(ToSdl(native_), SDL_FALSE, 0);
  stamp_ = NextContentStamp();
  return kOk;
}

// SDL applies a surface's key to every blit from it, so the key is switched
// on only for keyed copies; run-length encoding makes those near memcpy speed.
bool Surface::UseColorKey(bool keyed) {
  const bool wanted = keyed && hasColorKey_;
  if (wanted == keyActive_) return true;
  if (SDL_SetColorKey(ToSdl(native_), wanted ? SDL_TRUE : SDL_FALSE, colorKey_) != 0) return false;
  if (wanted) SDL_SetSurfaceRLE(ToSdl(native_), 1);
  keyActive_ = wanted;
  return true;
}

Result Surface::FastCopy(int32_t x, int32_t y, Surface* source, const Rect& sourceRect,
                         uint32_t flags) {
  if (source == nullptr || source == this) return kInvalidArgument;
  if (!Inside(sourceRect, source->Width(), source->Height())) return kInvalidArgument;
  const Rect destination{x, y, x + (sourceRect.right - sourceRect.left),
                         y + (sourceRect.bottom - sourceRect.top)};
  if (!Inside(destination, Width(), Height())) return kInvalidArgument;
  const bool keyed = (flags & kFastCopySourceColorKey) != 0;
  if (recorder_) return recorder_->Copy(*source, sourceRect, destination, keyed);
  BeforeChange();
  source->Settle();
  const Result result = Blit(*source, sourceRect, destination, keyed);
  if (!Failed(result)) stamp_ = NextContentStamp();
  return result;
}

// The copy itself; the source's pixels are all drawn.
Result Surface::Blit(Surface& source, const Rect& from, const Rect& to, bool keyed) {
  if (!source.UseColorKey(keyed)) return kFailed;
  SDL_Rect sdlFrom = ToSdl(from);
  SDL_Rect sdlTo = ToSdl(to);
  return SDL_BlitSurface(ToSdl(source.native_), &sdlFrom, ToSdl(native_), &sdlTo) == 0 ? kOk
                                                                                       : kFailed;
}

Result Surface::StretchCopy(const Rect* destinationRect, Surface* source, const Rect* sourceRect) {
  if (source == nullptr || source == this) return kInvalidArgument;
  const Rect to = destinationRect ? *destinationRect : Whole(*this);
  const Rect from = sourceRect ? *sourceRect : Whole(*source);
  if (!Inside(to, Width(), Height()) || !Inside(from, source->Width(), source->Height())) {
    return kInvalidArgument;
  }
  BeforeChange();
  if (recorder_) recorder_->Interrupt();
  if (!source->UseColorKey(false)) return kFailed;
  SDL_Rect sdlFrom = ToSdl(from);
  SDL_Rect sdlTo = ToSdl(to);
  if (ToSdl(native_)->format->format != ToSdl(source->native_)->format->format)
    return kInvalidArgument;
  source->Settle();
  if (SDL_SoftStretch(ToSdl(source->native_), &sdlFrom, ToSdl(native_), &sdlTo) != 0)
    return kFailed;
  stamp_ = NextContentStamp();
  if (recorder_) recorder_->Record(DrawOp{source->stamp_, from, to, 0}, source, true);
  return kOk;
}

Result Surface::ColorFill(const Rect* destinationRect, uint32_t color) {
  const Rect area = destinationRect ? *destinationRect : Whole(*this);
  if (!Inside(area, Width(), Height())) return kInvalidArgument;
  const uint32_t value = color & 0xFFFF;
  if (recorder_) return recorder_->Fill(area, value);
  BeforeChange();
  stamp_ = NextContentStamp();
  return Fill(area, value);
}

// The fill itself.
Result Surface::Fill(const Rect& area, uint32_t value) {
  EnsurePlainPixels();
  SDL_Rect sdlArea = ToSdl(area);
  return SDL_FillRect(ToSdl(native_), &sdlArea, value) == 0 ? kOk : kFailed;
}

Result Surface::CopyBitmap(const Bitmap& bitmap) {
  BeforeChange();
  if (recorder_) recorder_->Interrupt();
  if (!UseColorKey(false)) return kFailed;
  SDL_Surface* pixels = NativeSurface(bitmap);
  SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
  SDL_Rect from{0, 0, pixels->w, pixels->h};
  SDL_Rect to{0, 0, pixels->w, pixels->h};
  const Result result = SDL_BlitSurface(pixels, &from, ToSdl(native_), &to) == 0 ? kOk : kFailed;
  // Like no other operation: a stamp of its own.
  stamp_ = NextContentStamp();
  if (recorder_)
    recorder_->Record(DrawOp{NextContentStamp(), Rect{}, Whole(*this), 0}, nullptr, false);
  return result;
}

Result Surface::GetAttachedBackBuffer(Surface*& backBuffer) {
  backBuffer = backBuffer_.get();
  return backBuffer ? kOk : kNotFound;
}

// The back buffer is shown as it is and keeps its pixels: swapping the two
// buffers would change every copy's destination each frame, and SDL then
// throws away the run-length encoding of every keyed source.
Result Surface::Flip(Surface* /*overrideSurface*/, uint32_t /*flags*/) {
  if (!backBuffer_) return kNotFound;
  const std::vector<Rect> changed = backBuffer_->recorder_->TakeChanged();
  backend::Present(*backBuffer_, changed);
  return kOk;
}

}  // namespace platform
