#pragma once
// The display: exclusive use of the scene, its mode, and the surfaces drawn on.
#include <memory>

#include "platform/surface.h"
#include "platform/window.h"

namespace platform {

constexpr uint32_t kCooperativeFullscreen = 0x1;
constexpr uint32_t kCooperativeExclusive = 0x10;
constexpr uint32_t kFlipWait = 0x1;

class DisplayObject {
 public:
  DisplayObject() = default;
  ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // Takes the window for the display; negative on failure.
  Result SetCooperativeLevel(WindowHandle window, uint32_t flags);
  // Only 1024 x 768 at 16 bits is offered: the real backend scales that scene
  // onto the desktop without a mode switch. Other modes are refused.
  Result SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                        uint32_t refreshRate, uint32_t flags);
  // An offscreen surface (kCapsOffscreenPlain with width and height), or the
  // primary surface with one back buffer (kCapsPrimarySurface | kCapsFlip |
  // kCapsComplex with backBufferCount 1, only after SetDisplayMode). On
  // success `surface` owns the new surface; on failure it is left null.
  Result CreateSurface(const SurfaceDescription& description, OwnedSurface& surface);

 private:
  bool modeSet_ = false;
};

// Creates the display object; negative when no display can be used.
Result CreateDisplayObject(std::unique_ptr<DisplayObject>& display);

}  // namespace platform
