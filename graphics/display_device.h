#pragma once
// The display: the flip chain of the 1024 x 768 16-bit scene and the factory
// of every offscreen surface, plus the colour packing of the detected format.
#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "platform/surface.h"
#include "platform/window.h"

using Surface = platform::Surface;
using OwnedSurface = platform::OwnedSurface;

class DisplayDevice {
 public:
  DisplayDevice() = default;
  ~DisplayDevice();
  DisplayDevice(const DisplayDevice&) = delete;
  DisplayDevice& operator=(const DisplayDevice&) = delete;

  // 1 when the display is ready; 0 after a failure reported with ShowError.
  int Init(platform::WindowHandle window);
  // Borrowed: the device keeps the back buffer.
  Surface* GetBackBuffer();
  // Owned by the caller; null for a missing or unreadable file, or when no
  // surface can be made. Reports nothing.
  OwnedSurface LoadBitmapSurface(const char* fileName, int32_t width, int32_t height);
  // Owned by the caller, filled with the colour key; null on failure.
  OwnedSurface CreateBlankSurface(int32_t width, int32_t height);
  void ClearBackBuffer(int32_t color);
  void Flip();

 private:
  OwnedSurface CreateOffscreenSurface(int32_t width, int32_t height);

  std::unique_ptr<platform::DisplayObject> directDraw;
  OwnedSurface primarySurface;
  Surface* backBuffer = nullptr;
};

// The 16-bit layout, set once by DetectPixelFormat and read by PackColor.
extern int32_t redRightShift;
extern int32_t greenRightShift;
extern int32_t blueRightShift;
extern int32_t redLeftShift;
extern int32_t greenLeftShift;
extern int32_t blueLeftShift;

void DetectPixelFormat(Surface* surface);
// The display's pixel value of an 8-bit-per-channel colour; low bits dropped.
int32_t PackColor(int32_t red, int32_t green, int32_t blue);
// The one colour key of the game: magenta, packed.
int32_t ColorKey();
