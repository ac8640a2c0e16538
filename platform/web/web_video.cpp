// The browser's window: the 1024 x 768 scene on the page's canvas, which the
// page scales letterboxed. The message loop yields to the browser in Idle,
// until the display's next beat, and the page's clock follows the beats.
#include <emscripten.h>

#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/cursor_image.h"
#include "platform/internal/frame_clock.h"
#include "platform/internal/lasting.h"
#include "platform/internal/native_pixels.h"
#include "platform/internal/pixel_channels.h"
#include "platform/surface.h"
#include "platform/ticks.h"
#include "platform/web/beat_clock.h"
#include "platform/web/web_internal.h"

namespace platform::web {
namespace {

// The pixels the page's canvas takes: WebGL takes the scene's own 16-bit
// pixels, the 2D canvas R, G, B, A bytes (page/presenter.js).
enum class CanvasPixels { Rgb565, Rgba };

struct Video {
  WindowHandle handle = nullptr;
  CanvasPixels canvasPixels = CanvasPixels::Rgba;
  std::vector<uint32_t> rgba;  // the scene as a 2D canvas takes it, kept up to date
  std::vector<int32_t> sent;   // the rectangles sent this frame: x, y, width, height
  Point shownCrosshair{-1, -1};
  bool crosshairWasShown = false;
  bool canvasLostFrame = false;  // the canvas lost its pixels: the next frame goes whole
  double wokeAt = 0;  // when the loop last came back from the browser
  double beatAt = 0;  // the display beat it woke on
  // The page's clock follows the display's beats under the frame rule.
  BeatClock clock{kFrameInterval};
};

Video& State() { return Lasting<Video>(); }

constexpr uint32_t kOpaque = 0xFF000000u;

// Canvas pixels are R, G, B, A bytes: little-endian 0xAABBGGRR words. The
// display's layout is always RGB565 here.
void ConvertRow(const uint16_t* in, uint32_t* out, int width) {
  for (int x = 0; x < width; ++x) {
    const uint32_t p = in[x];
    out[x] = kOpaque | (Blue565(p) << 16) | (Green565(p) << 8) | Red565(p);
  }
}

// Lists the changed rectangles for the page.
void ListChanged(const std::vector<Rect>& changed) {
  Video& video = State();
  video.sent.clear();
  for (const Rect& rect : changed) {
    video.sent.insert(video.sent.end(),
                      {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
  }
}

// Brings the kept RGBA scene up to date where it changed. The first frame
// changes everywhere.
void ConvertChanged(const SDL_Surface& pixels, const std::vector<Rect>& changed) {
  Video& video = State();
  video.rgba.resize(size_t(pixels.w) * size_t(pixels.h));
  for (const Rect& rect : changed) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      const auto* row = static_cast<const uint8_t*>(pixels.pixels) + y * pixels.pitch;
      ConvertRow(reinterpret_cast<const uint16_t*>(row) + rect.left,
                 video.rgba.data() + size_t(y) * size_t(pixels.w) + size_t(rect.left),
                 rect.right - rect.left);
    }
  }
}

}  // namespace
}  // namespace platform::web

// The canvas and the crosshair picture live on the page (page/page.js).
// Returns 2 where the canvas takes RGB565 pixels, 1 where RGBA, 0 without one.
// The page tells when the canvas lost its pixels (ZozezCanvasLostFrame).
EM_JS(int, ZozezOpenCanvas, (const char* title), {
  document.title = UTF8ToString(title);
  const format = window.zozezPage ? window.zozezPage.openCanvas() : null;
  if (format) window.zozezPage.whenFrameLost(() => Module['_ZozezCanvasLostFrame']());
  return format == 'rgb565' ? 2 : format == 'rgba' ? 1 : 0;
});

EM_JS(void, ZozezSetCrosshair, (const uint32_t* pixels, int width, int height, int hotX, int hotY),
      {
        const bytes = HEAPU8.slice(pixels, pixels + width * height * 4);
        window.zozezPage.setCrosshair(bytes, width, height, hotX, hotY);
      });

EM_JS(void, ZozezCountUnchangedFrame, (double frameStart, double beat),
      { window.zozezPage.countUnchangedFrame(frameStart, beat); });

// pixels: the whole scene, rowPixels pixels of bytesPerPixel bytes a row.
EM_JS(void, ZozezShowFrame,
      (const void* pixels, int bytesPerPixel, int width, int height, int rowPixels,
       const int32_t* rects, int rectCount, int showCrosshair, int x, int y, double frameStart,
       double beat),
      {
        const count = rowPixels * height;
        const frame = {
          pixels : bytesPerPixel == 2 ? new Uint16Array(HEAPU8.buffer, pixels, count)
                                      : new Uint8ClampedArray(HEAPU8.buffer, pixels, count * 4),
          width : width,
          height : height,
          rowPixels : rowPixels
        };
        const sent = [];
        for (let i = 0; i < rectCount; ++i) {
          sent.push(HEAP32.subarray((rects >> 2) + 4 * i, (rects >> 2) + 4 * i + 4));
        }
        window.zozezPage.showFrame(frame, sent, showCrosshair ? {x : x, y : y} : null, frameStart,
                                   performance.now(), beat);
      });

// Hands the thread to the browser until the display's next beat (its next
// requestAnimationFrame), so that the page's events and drawing run; the
// game's loop then goes on where it stood, inside the beat's callback, and a
// frame it draws then is shown on that beat. Returns the beat's time
// (requestAnimationFrame's, on performance.now's clock). The loop wakes
// straight from the callback, with no promise between: this runs on every
// beat, also while nothing on the scene changes. (ASYNCIFY_IMPORTS names it
// in CMakeLists.txt.)
// clang-format off
EM_JS(double, ZozezWaitForDisplayBeat, (), {
  return Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(wakeUp); });
});
// clang-format on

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

// Hands the scene and its changed rectangles to the page: the 16-bit pixels
// as they are where the canvas takes them, else widened to R, G, B, A.
void SendFrame(const SDL_Surface& pixels, const std::vector<Rect>& changed, bool crosshairShown,
               Point crosshair) {
  Video& video = State();
  ListChanged(changed);
  const auto* rects = video.sent.data();
  const int rectCount = int(video.sent.size() / 4);
  if (video.canvasPixels == CanvasPixels::Rgb565) {
    ZozezShowFrame(pixels.pixels, 2, pixels.w, pixels.h, pixels.pitch / 2, rects, rectCount,
                   crosshairShown ? 1 : 0, crosshair.x, crosshair.y, video.wokeAt, video.beatAt);
    return;
  }
  ConvertChanged(pixels, changed);
  ZozezShowFrame(video.rgba.data(), 4, pixels.w, pixels.h, pixels.w, rects, rectCount,
                 crosshairShown ? 1 : 0, crosshair.x, crosshair.y, video.wokeAt, video.beatAt);
}

// Remembers the crosshair; true when it moved, appeared or went away.
bool CrosshairChanged(bool crosshairShown, Point crosshair) {
  Video& video = State();
  const bool same = crosshairShown == video.crosshairWasShown &&
                    (!crosshairShown || (crosshair.x == video.shownCrosshair.x &&
                                         crosshair.y == video.shownCrosshair.y));
  video.crosshairWasShown = crosshairShown;
  video.shownCrosshair = crosshair;
  return !same;
}

// The page's paced clock, in whole milliseconds: real time, moved on where a
// display beat needs it to be due by the game's frame rule.
uint32_t PageClockMs() { return State().clock.Ticks(emscripten_get_now()); }

// The frame began after the loop's last wake, on its display beat.
void FrameShownOnBeat() { State().clock.FrameShown(); }

[[maybe_unused]] const bool installed =
    (frame_clock::InstallPacedClock({PageClockMs, FrameShownOnBeat}), true);

}  // namespace

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void ZozezCanvasLostFrame() {
  platform::web::State().canvasLostFrame = true;
}

namespace platform::backend {

Result OpenWindow(WindowHandle handle, const char* title, int /*width*/, int /*height*/,
                  CursorHandle classCursor) {
  const int canvasPixels = ZozezOpenCanvas(title);
  if (canvasPixels == 0) return kFailed;
  auto& video = web::State();
  video.handle = handle;
  video.canvasPixels = canvasPixels == 2 ? web::CanvasPixels::Rgb565 : web::CanvasPixels::Rgba;
  if (classCursor != nullptr) web::SendCrosshair(*classCursor);
  web::StartInput();
  web::StartTouch();
  return kOk;
}

void CloseWindow(WindowHandle handle) {
  if (web::State().handle != handle) return;
  web::StopTouch();
  web::StopInput();
  web::State().handle = nullptr;
}

void PumpEvents() {
  web::FeedQueuedInput();
  web::PollGamepads();
}

void Idle() {
  auto& video = web::State();
  video.beatAt = ZozezWaitForDisplayBeat();
  video.wokeAt = emscripten_get_now();
  video.clock.Woke(video.beatAt, video.wokeAt);
}

Result OpenDisplay() { return kOk; }

Result SetCooperativeLevel(WindowHandle window, uint32_t) {
  return window != nullptr && window == web::State().handle ? kOk : kFailed;
}

Result SetDisplayMode(uint32_t, uint32_t, uint32_t) {
  return web::State().handle != nullptr ? kOk : kFailed;
}

PixelLayout DisplayLayout() { return PixelLayout::Rgb565; }

void Present(Surface& frontBuffer, const std::vector<Rect>& changed) {
  auto& video = web::State();
  if (video.handle == nullptr) return;
  Point crosshair;
  const bool shown = web::CrosshairAt(crosshair);
  const bool crosshairChanged = web::CrosshairChanged(shown, crosshair);
  // A canvas that lost its pixels takes the whole scene again.
  std::vector<Rect> whole;
  if (video.canvasLostFrame) {
    video.canvasLostFrame = false;
    whole.push_back(Rect{0, 0, frontBuffer.Width(), frontBuffer.Height()});
  }
  const std::vector<Rect>& sent = whole.empty() ? changed : whole;
  if (!sent.empty() || crosshairChanged) {
    web::SendFrame(*NativeSurface(frontBuffer), sent, shown, crosshair);
  } else {
    ZozezCountUnchangedFrame(video.wokeAt, video.beatAt);
  }
  OnFrameShown(frontBuffer);
}

void CloseDisplay() {}

void Shutdown() { web::ShutdownAudio(); }

}  // namespace platform::backend
