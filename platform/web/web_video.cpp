// The browser's window: the 1024 x 768 scene on the page's canvas, which the
// page scales letterboxed. The message loop yields to the browser in Idle.
#include <emscripten.h>

#include <vector>

#include "platform/backend.h"
#include "platform/cursor_image.h"
#include "platform/lasting.h"
#include "platform/surface.h"
#include "platform/web/web_internal.h"

namespace platform::web {
namespace {

struct Video {
  WindowHandle handle = nullptr;
  CursorHandle crosshair = nullptr;
  std::vector<uint32_t> rgba;  // the frame as the canvas takes it
  double wokeAt = 0;           // when the loop last came back from the browser
};

Video& State() { return Lasting<Video>(); }

// Widens one channel to 8 bits, repeating its top bits in the low ones, as
// the desktop backend does.
constexpr uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
constexpr uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }
constexpr uint32_t kOpaque = 0xFF000000u;

// Canvas pixels are R, G, B, A bytes: little-endian 0xAABBGGRR words.
void ConvertToRgba(const Surface& scene, std::vector<uint32_t>& out) {
  const size_t count = size_t(scene.Width()) * size_t(scene.Height());
  std::vector<uint16_t> pixels(count);
  scene.ReadPixels(pixels.data());
  out.resize(count);
  const bool wideGreen = scene.Layout() == PixelLayout::Rgb565;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint32_t red = wideGreen ? Widen5(p >> 11) : Widen5((p >> 10) & 31);
    const uint32_t green = wideGreen ? Widen6((p >> 5) & 63) : Widen5((p >> 5) & 31);
    out[i] = kOpaque | (Widen5(p & 31) << 16) | (green << 8) | red;
  }
}

}  // namespace
}  // namespace platform::web

// The canvas and the crosshair picture live on the page (page/page.js).
EM_JS(int, ZozezOpenCanvas, (const char* title), {
  document.title = UTF8ToString(title);
  return window.zozezPage && window.zozezPage.openCanvas() ? 1 : 0;
});

EM_JS(void, ZozezSetCrosshair, (const uint32_t* pixels, int width, int height, int hotX, int hotY), {
  const bytes = HEAPU8.slice(pixels, pixels + width * height * 4);
  window.zozezPage.setCrosshair(bytes, width, height, hotX, hotY);
});

EM_JS(void, ZozezShowFrame,
      (const uint32_t* pixels, int width, int height, int showCrosshair, int x, int y,
       double frameStart),
      {
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        window.zozezPage.showFrame(bytes, width, height, showCrosshair ? {x : x, y : y} : null,
                                   frameStart);
      });

// Hands the thread to the browser for about a millisecond, so that the page's
// events and drawing run; the game's loop then goes on where it stood.
EM_ASYNC_JS(void, ZozezYield, (), { await new Promise(resolve => setTimeout(resolve, 1)); });

namespace platform::web {
namespace {

// The crosshair's picture goes to the page as R, G, B, A bytes.
void SendCrosshair(const CursorObject& cursor) {
  std::vector<uint32_t> rgba(cursor.pixels.size());
  for (size_t i = 0; i < rgba.size(); ++i) {
    const uint32_t argb = cursor.pixels[i];
    rgba[i] = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFF) | ((argb & 0xFF) << 16);
  }
  ZozezSetCrosshair(rgba.data(), cursor.width, cursor.height, cursor.hotSpotX, cursor.hotSpotY);
}

}  // namespace
}  // namespace platform::web

namespace platform::backend {

bool Refuses(const char*, const char*) { return false; }

Result OpenWindow(WindowHandle handle, const char* title, int /*width*/, int /*height*/,
                  CursorHandle classCursor) {
  if (!ZozezOpenCanvas(title)) return kFailed;
  auto& video = web::State();
  video.handle = handle;
  video.crosshair = classCursor;
  if (classCursor != nullptr) web::SendCrosshair(*classCursor);
  web::StartInput(classCursor);
  return kOk;
}

void CloseWindow(WindowHandle handle) {
  if (web::State().handle != handle) return;
  web::StopInput();
  web::State().handle = nullptr;
}

void PumpEvents() { web::FeedQueuedInput(); }

void Idle() {
  ZozezYield();
  web::State().wokeAt = emscripten_get_now();
}

Result OpenDisplay() { return kOk; }

Result SetCooperativeLevel(WindowHandle window, uint32_t) {
  return window != nullptr && window == web::State().handle ? kOk : kFailed;
}

Result SetDisplayMode(uint32_t, uint32_t, uint32_t) {
  return web::State().handle != nullptr ? kOk : kFailed;
}

PixelLayout DisplayLayout() { return PixelLayout::Rgb565; }

void Present(const Surface& frontBuffer) {
  auto& video = web::State();
  if (video.handle == nullptr) return;
  web::ConvertToRgba(frontBuffer, video.rgba);
  Point crosshair;
  const bool shown = web::CrosshairAt(crosshair);
  ZozezShowFrame(video.rgba.data(), frontBuffer.Width(), frontBuffer.Height(), shown ? 1 : 0,
                 crosshair.x, crosshair.y, video.wokeAt);
  web::OnFrameShown();
}

void CloseDisplay() {}

void Shutdown() { web::ShutdownAudio(); }

}  // namespace platform::backend
