#include "platform/surface.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include "platform/bitmap.h"
#include "platform/diagnostics.h"
#include "platform/internal/draw_list.h"
#include "platform/internal/native_pixels.h"

namespace platform {
namespace {

std::atomic<int> liveSurfaces{0};

constexpr int32_t kMaxSurfaceSide = 16384;

// The back buffer holding drawing back, if any (see Surface::held_).
const Surface* holdingSurface = nullptr;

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

// Draws what a back buffer holds back before any surface changes or is read:
// the held drawing reads its sources as they are now.
void DrawHeld() {
  if (holdingSurface) holdingSurface->Native();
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
  if (holdingSurface == this) holdingSurface = nullptr;
  DrawHeld();
  backBuffer_.reset();
  SDL_FreeSurface(ToSdl(native_));
  --liveSurfaces;
}

int LiveSurfaceCount() { return liveSurfaces.load(); }

int32_t Surface::Width() const { return ToSdl(native_)->w; }
int32_t Surface::Height() const { return ToSdl(native_)->h; }

// Whoever reads the pixels natively sees every held-back draw and fill done.
NativePixels* Surface::Native() const {
  FlushDeferred();
  ApplyPendingFill();
  return native_;
}

std::vector<Rect> Surface::TakeChangedRects() {
  if (!drawList_) return {Whole(*this)};
  if (repeatsLastFrame_ && drawList_->MatchesAllShown()) {
    held_.clear();  // the pixels are already those of this frame
    if (holdingSurface == this) holdingSurface = nullptr;
  }
  FlushDeferred();
  repeatsLastFrame_ = true;
  return drawList_->TakeChanged(Width(), Height());
}

// Holds the operation back while the frame so far repeats the last one.
bool Surface::Defers(const Surface* source, const Rect& from, const Rect& to, uint32_t value) {
  if (!drawList_ || !repeatsLastFrame_) return false;
  const DrawOp op{source ? source->stamp_ : 0, from, to, value};
  if (!drawList_->NextMatchesShown(op)) {
    repeatsLastFrame_ = false;
    return false;
  }
  held_.push_back(HeldDraw{const_cast<Surface*>(source), from, to, value});
  holdingSurface = this;
  return true;
}

void Surface::FlushDeferred() const {
  if (held_.empty()) return;
  if (holdingSurface == this) holdingSurface = nullptr;
  std::vector<HeldDraw> held;
  held.swap(held_);
  auto* self = const_cast<Surface*>(this);
  for (const HeldDraw& draw : held) {
    const Result result = draw.source
                              ? self->ExecuteCopy(draw.source, draw.from, draw.to, draw.value)
                              : self->ExecuteFill(draw.to, draw.value);
    if (Failed(result)) {
      OutputDebugString(
          ("Zozez: a held-back copy failed: " + std::string(SDL_GetError()) + "\n").c_str());
    }
  }
}

void Surface::ApplyPendingFill() const {
  if (!pendingFill_) return;
  EnsurePlainPixels();
  SDL_FillRect(ToSdl(native_), nullptr, *pendingFill_);
  pendingFill_.reset();
}

// Takes a new content stamp and notes the operation in the draw list.
void Surface::Changed(const Rect& area, const Surface* source, const Rect& from, uint32_t value) {
  stamp_ = NextContentStamp();
  if (!drawList_) return;
  const DrawOp op{source ? source->stamp_ : 0, from, area, value};
  drawList_->Add(op);
  NoteDrawn(op, source);
}

bool Surface::CoversWhole(const Rect& area) const {
  return area.left == 0 && area.top == 0 && area.right == Width() && area.bottom == Height();
}

// Whether a copy of area writes every pixel: unkeyed, or no pixel holds the
// key. The answer is kept until the pixels or the key change.
bool Surface::OpaqueIn(const Rect& area, bool keyed) const {
  if (!keyed || !hasColorKey_) return true;
  if (keyKnownStamp_ != stamp_ || !(keyKnownRect_ == area)) {
    SDL_LockSurface(ToSdl(native_));
    keyKnownInside_ = HoldsValue(ToSdl(native_), area, colorKey_);
    SDL_UnlockSurface(ToSdl(native_));
    keyKnownStamp_ = stamp_;
    keyKnownRect_ = area;
  }
  return !keyKnownInside_;
}

// A run-length encoded surface has no plain pixels; reading or filling one
// gives the encoding up until the next keyed copy asks for it again.
void Surface::EnsurePlainPixels() const {
  if (!SDL_MUSTLOCK(ToSdl(native_))) return;
  // Locking decodes the pixels; with the key off, unlocking keeps them plain.
  SDL_LockSurface(ToSdl(native_));
  SDL_SetSurfaceRLE(ToSdl(native_), 0);
  SDL_SetColorKey(ToSdl(native_), SDL_FALSE, 0);
  SDL_UnlockSurface(ToSdl(native_));
  keyActive_ = false;
}

uint16_t Surface::GetPixel(int32_t x, int32_t y) const {
  DrawHeld();
  ApplyPendingFill();
  EnsurePlainPixels();
  const auto* row = static_cast<const uint8_t*>(ToSdl(native_)->pixels) + y * ToSdl(native_)->pitch;
  return reinterpret_cast<const uint16_t*>(row)[x];
}

void Surface::ReadPixels(uint16_t* out) const {
  DrawHeld();
  ApplyPendingFill();
  EnsurePlainPixels();
  const auto* rows = static_cast<const uint8_t*>(ToSdl(native_)->pixels);
  const size_t rowBytes = size_t(ToSdl(native_)->w) * sizeof(uint16_t);
  for (int32_t y = 0; y < ToSdl(native_)->h; ++y) {
    std::memcpy(out + size_t(y) * size_t(ToSdl(native_)->w), rows + y * ToSdl(native_)->pitch,
                rowBytes);
  }
}

void Surface::SetPixel(int32_t x, int32_t y, uint16_t value) {
  DrawHeld();
  repeatsLastFrame_ = false;
  ApplyPendingFill();
  EnsurePlainPixels();
  auto* row = static_cast<uint8_t*>(ToSdl(native_)->pixels) + y * ToSdl(native_)->pitch;
  reinterpret_cast<uint16_t*>(row)[x] = value;
  Changed(Rect{x, y, x + 1, y + 1}, nullptr, Rect{}, value);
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
  DrawHeld();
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
  const uint32_t value = keyed && source->hasColorKey_;
  if (Defers(source, sourceRect, destination, value)) {
    Changed(destination, source, sourceRect, value);
    return kOk;
  }
  DrawHeld();
  const Result result = ExecuteCopy(source, sourceRect, destination, keyed);
  if (!Failed(result)) Changed(destination, source, sourceRect, value);
  return result;
}

Result Surface::ExecuteCopy(Surface* source, const Rect& sourceRect, const Rect& destination,
                            bool keyed) {
  source->ApplyPendingFill();
  const bool hidesFill =
      pendingFill_ && CoversWhole(destination) && source->OpaqueIn(sourceRect, keyed);
  if (!hidesFill) ApplyPendingFill();
  if (!source->UseColorKey(keyed)) return kFailed;
  SDL_Rect from = ToSdl(sourceRect);
  SDL_Rect to = ToSdl(destination);
  if (SDL_BlitSurface(ToSdl(source->native_), &from, ToSdl(native_), &to) != 0) return kFailed;
  pendingFill_.reset();
  return kOk;
}

Result Surface::StretchCopy(const Rect* destinationRect, Surface* source, const Rect* sourceRect) {
  if (source == nullptr || source == this) return kInvalidArgument;
  const Rect to = destinationRect ? *destinationRect : Whole(*this);
  const Rect from = sourceRect ? *sourceRect : Whole(*source);
  if (!Inside(to, Width(), Height()) || !Inside(from, source->Width(), source->Height())) {
    return kInvalidArgument;
  }
  DrawHeld();
  repeatsLastFrame_ = false;
  if (!source->UseColorKey(false)) return kFailed;
  SDL_Rect sdlFrom = ToSdl(from);
  SDL_Rect sdlTo = ToSdl(to);
  if (ToSdl(native_)->format->format != ToSdl(source->native_)->format->format)
    return kInvalidArgument;
  source->ApplyPendingFill();
  if (!CoversWhole(to)) ApplyPendingFill();
  if (SDL_SoftStretch(ToSdl(source->native_), &sdlFrom, ToSdl(native_), &sdlTo) != 0)
    return kFailed;
  pendingFill_.reset();
  Changed(to, source, from, 0);
  return kOk;
}

Result Surface::ColorFill(const Rect* destinationRect, uint32_t color) {
  const Rect area = destinationRect ? *destinationRect : Whole(*this);
  if (!Inside(area, Width(), Height())) return kInvalidArgument;
  const uint32_t value = color & 0xFFFF;
  const bool held = Defers(nullptr, Rect{}, area, value);
  Changed(area, nullptr, Rect{}, value);
  if (held) return kOk;
  DrawHeld();
  return ExecuteFill(area, value);
}

Result Surface::ExecuteFill(const Rect& area, uint32_t value) {
  if (CoversWhole(area)) {
    pendingFill_ = value;
    return kOk;
  }
  ApplyPendingFill();
  EnsurePlainPixels();
  SDL_Rect sdlArea = ToSdl(area);
  return SDL_FillRect(ToSdl(native_), &sdlArea, value) == 0 ? kOk : kFailed;
}

Result Surface::CopyBitmap(const Bitmap& bitmap) {
  DrawHeld();
  repeatsLastFrame_ = false;
  if (!UseColorKey(false)) return kFailed;
  SDL_Surface* pixels = NativeSurface(bitmap);
  SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
  ApplyPendingFill();
  SDL_Rect from{0, 0, pixels->w, pixels->h};
  SDL_Rect to{0, 0, pixels->w, pixels->h};
  const Result result = SDL_BlitSurface(pixels, &from, ToSdl(native_), &to) == 0 ? kOk : kFailed;
  // Like no other operation: a stamp of its own.
  stamp_ = NextContentStamp();
  if (drawList_) drawList_->Add(DrawOp{NextContentStamp(), Rect{}, Whole(*this), 0});
  return result;
}

Result Surface::GetAttachedBackBuffer(Surface*& backBuffer) {
  backBuffer = backBuffer_.get();
  return backBuffer ? kOk : kNotFound;
}

void Surface::AttachBackBuffer(OwnedSurface backBuffer) {
  backBuffer_ = std::move(backBuffer);
  if (backBuffer_) backBuffer_->drawList_ = std::make_unique<DrawList>();
}

}  // namespace platform
