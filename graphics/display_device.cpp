/*
 * Sets up a full-screen 16-bit display with a primary surface and one back buffer, and makes the
 * off-screen surfaces that pictures are loaded into. Drawing goes to the back buffer, and Flip
 * then shows it. The channel shifts are shared by the whole program: DetectPixelFormat derives
 * them from a surface's masks, and PackColor and ColorKey read them, so detection has to come
 * before any colour is packed or any blank surface is made.
 */
#include "graphics/display_device.h"

#include "platform/bitmap.h"
#include "platform/diagnostics.h"
#include "platform/language.h"
#include "platform/scene.h"

using platform::ShowError;
using platform::GameTexts;

int32_t redRightShift = 0;
int32_t greenRightShift = 0;
int32_t blueRightShift = 0;
int32_t redLeftShift = 0;
int32_t greenLeftShift = 0;
int32_t blueLeftShift = 0;

namespace {

constexpr uint32_t kSceneWidth = platform::kSceneWidth;
constexpr uint32_t kSceneHeight = platform::kSceneHeight;
constexpr uint32_t kSceneBits = 16;
constexpr uint32_t kFiveBitChannel = 31;

// The flags name the fields that are filled in. Width and height are not among them, so
// SetDisplayMode has to come first.
platform::SurfaceDescription FlipChainDescription() {
  platform::SurfaceDescription description;
  description.flags = platform::kDescriptionCaps | platform::kDescriptionBackBufferCount;
  description.caps = platform::kCapsPrimarySurface | platform::kCapsFlip | platform::kCapsComplex;
  description.backBufferCount = 1;
  return description;
}

platform::SurfaceDescription OffscreenDescription(int32_t width, int32_t height) {
  platform::SurfaceDescription description;
  description.flags =
      platform::kDescriptionCaps | platform::kDescriptionHeight | platform::kDescriptionWidth;
  description.caps = platform::kCapsOffscreenPlain;
  description.width = static_cast<uint32_t>(width);
  description.height = static_cast<uint32_t>(height);
  return description;
}

// Counts the zero bits below a channel's mask; a zero mask counts none.
void MeasureChannel(uint32_t mask, int32_t& leftShift, int32_t& rightShift) {
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++leftShift;
  }
  // A mask shifted down to 31 has five bits, so an 8-bit value loses its lowest 3; any other mask
  // is treated as six bits and loses 2. Green mask 0x07E0 gives left shift 5, then 63, so right
  // shift 2.
  rightShift = mask == kFiveBitChannel ? 3 : 2;
}

}  // namespace

DisplayDevice::~DisplayDevice() {
  // The surface goes before the display object that created it; the back buffer is borrowed from
  // the flip chain, so its pointer is only cleared.
  primarySurface.reset();
  backBuffer = nullptr;
  directDraw.reset();
}

// Returns 1 on success, otherwise what ShowError returns. Each step relies on the one before, so
// the first failure ends the set-up.
int DisplayDevice::Init(platform::WindowHandle window) {
  using platform::Failed;
  if (Failed(platform::CreateDisplayObject(directDraw))) {
    return ShowError(GameTexts().displayObjectFailed);
  }
  const uint32_t level = platform::kCooperativeExclusive | platform::kCooperativeFullscreen;
  if (Failed(directDraw->SetCooperativeLevel(window, level))) {
    return ShowError(GameTexts().displayCooperativeLevelFailed);
  }
  if (Failed(directDraw->SetDisplayMode(kSceneWidth, kSceneHeight, kSceneBits, 0, 0))) {
    return ShowError(GameTexts().displayModeFailed);
  }
  if (Failed(directDraw->CreateSurface(FlipChainDescription(), primarySurface))) {
    return ShowError(GameTexts().primarySurfaceFailed);
  }
  if (Failed(primarySurface->GetAttachedBackBuffer(backBuffer))) {
    return ShowError(GameTexts().backBufferFailed);
  }
  return 1;
}

Surface* DisplayDevice::GetBackBuffer() { return backBuffer; }

OwnedSurface DisplayDevice::CreateOffscreenSurface(int32_t width, int32_t height) {
  OwnedSurface surface;
  // Sizes are checked while still signed: -1 cast to unsigned would ask for 4294967295 pixels.
  if (!directDraw || width <= 0 || height <= 0) return nullptr;
  if (platform::Failed(directDraw->CreateSurface(OffscreenDescription(width, height), surface))) {
    return nullptr;
  }
  return surface;
}

OwnedSurface DisplayDevice::LoadBitmapSurface(const char* fileName, int32_t width, int32_t height) {
  platform::OwnedBitmap bitmap = platform::LoadBitmapFile(fileName, width, height);
  if (!bitmap) return nullptr;
  const platform::BitmapInfo info = platform::GetBitmapInfo(*bitmap);
  // The surface takes the loaded bitmap's own size, not the requested one.
  OwnedSurface surface = CreateOffscreenSurface(info.width, info.height);
  if (!surface) return nullptr;
  surface->CopyBitmap(*bitmap);
  return surface;
}

OwnedSurface DisplayDevice::CreateBlankSurface(int32_t width, int32_t height) {
  OwnedSurface surface = CreateOffscreenSurface(width, height);
  // Filled with the key colour, so pixels that are never painted stay transparent in colour-keyed
  // drawing.
  if (surface) surface->ColorFill(nullptr, static_cast<uint32_t>(ColorKey()));
  return surface;
}

void DisplayDevice::ClearBackBuffer(int32_t color) {
  if (backBuffer) backBuffer->ColorFill(nullptr, static_cast<uint32_t>(color));
}

void DisplayDevice::Flip() {
  if (primarySurface) primarySurface->Flip(nullptr, platform::kFlipWait);
}

void DetectPixelFormat(Surface* surface) {
  platform::PixelFormat format;
  if (surface) surface->GetPixelFormat(format);
  MeasureChannel(format.redMask, redLeftShift, redRightShift);
  MeasureChannel(format.greenMask, greenLeftShift, greenRightShift);
  blueLeftShift = 0;
  blueRightShift = format.blueMask == kFiveBitChannel ? 3 : 2;
}

int32_t PackColor(int32_t red, int32_t green, int32_t blue) {
  return ((red >> redRightShift) << redLeftShift) + ((green >> greenRightShift) << greenLeftShift) +
         ((blue >> blueRightShift) << blueLeftShift);
}

// Magenta; with 5-6-5 masks this is (31 << 11) + 31 = 63519.
int32_t ColorKey() { return PackColor(255, 0, 255); }
