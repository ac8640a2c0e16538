/*
 * Opens the backend's display, sets its mode and creates the surfaces to draw on. A DisplayObject
 * stands for the open backend: it is made only once opening succeeded, and its destructor closes
 * the display. The mode has to be set before a flip chain is requested, which modeSet_ enforces,
 * while plain surfaces need no mode. Failure switches can make the individual steps fail.
 */
#include "platform/display.h"

#include "platform/internal/backend.h"
#include "platform/internal/failure_switches.h"
#include "platform/internal/surface_access.h"
#include "platform/scene.h"

namespace platform {
namespace {

constexpr uint32_t kModeWidth = kSceneWidth;
constexpr uint32_t kModeHeight = kSceneHeight;
constexpr uint32_t kSceneBits = 16;
constexpr uint32_t kFlipChainCaps = kCapsPrimarySurface | kCapsFlip | kCapsComplex;

// The caps field counts only when the flags declare it filled in.
bool AsksForFlipChain(const SurfaceDescription& description) {
  return (description.flags & kDescriptionCaps) && (description.caps & kCapsPrimarySurface);
}

}  // namespace

Result CreateDisplayObject(std::unique_ptr<DisplayObject>& display) {
  if (Refuses(failures::kFailDisplayCreate)) return kFailed;
  const Result opened = backend::OpenDisplay();
  if (Failed(opened)) return opened;
  display = std::make_unique<DisplayObject>();
  return kOk;
}

DisplayObject::~DisplayObject() { backend::CloseDisplay(); }

Result DisplayObject::SetCooperativeLevel(WindowHandle window, uint32_t flags) {
  if (!IsWindow(window) || Refuses(failures::kFailCooperativeLevel)) return kFailed;
  return backend::SetCooperativeLevel(window, flags);
}

Result DisplayObject::SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                                     uint32_t /*refreshRate*/, uint32_t /*flags*/) {
  // Only the scene's own size at 16 bits is accepted; the refresh rate and flags are ignored.
  if (width != kModeWidth || height != kModeHeight || bitsPerPixel != kSceneBits ||
      Refuses(failures::kFailDisplayMode)) {
    return kFailed;
  }
  const Result result = backend::SetDisplayMode(width, height, bitsPerPixel);
  // A mode change that the backend fails also clears an earlier success, blocking new flip chains.
  modeSet_ = !Failed(result);
  return result;
}

Result DisplayObject::CreateSurface(const SurfaceDescription& description, OwnedSurface& surface) {
  const PixelLayout layout = backend::DisplayLayout();
  if (AsksForFlipChain(description)) {
    // All three chain capabilities are needed together, with a back buffer count of exactly 1.
    const bool oneBackBuffer = (description.flags & kDescriptionBackBufferCount) &&
                               description.backBufferCount == 1 &&
                               (description.caps & kFlipChainCaps) == kFlipChainCaps;
    if (!modeSet_ || !oneBackBuffer || Refuses(failures::kFailPrimarySurface)) {
      return kFailed;
    }
    OwnedSurface primary = Surface::Create(kSceneWidth, kSceneHeight, layout);
    OwnedSurface back = Surface::Create(kSceneWidth, kSceneHeight, layout);
    if (!primary || !back) return kOutOfMemory;
    // With this switch on, creation still reports success, but the primary surface has no back
    // buffer attached.
    if (!Refuses(failures::kFailBackBuffer)) {
      SurfaceAccess::AttachBackBuffer(*primary, std::move(back));
    }
    surface = std::move(primary);
    return kOk;
  }
  // Width and height must both be declared; either one alone is refused.
  const uint32_t sized = kDescriptionWidth | kDescriptionHeight;
  if ((description.flags & sized) != sized || Refuses(failures::kFailSurfaceCreate)) {
    return kFailed;
  }
  surface = Surface::Create(static_cast<int32_t>(description.width),
                            static_cast<int32_t>(description.height), layout);
  return surface ? kOk : kOutOfMemory;
}

}  // namespace platform
