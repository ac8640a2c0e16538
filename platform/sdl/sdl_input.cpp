// The SDL input service: keys, mouse buttons, focus, the pointer's motion and
// game controllers feed the input devices; the pointer is reported, moved and
// drawn in scene pixels through the letterbox.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "platform/cursor.h"
#include "platform/diagnostics.h"
#include "platform/internal/backend.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/key_table.h"
#include "platform/internal/lasting.h"
#include "platform/internal/sdl_handles.h"
#include "platform/language.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_input_internal.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

constexpr float kSceneWidthF = static_cast<float>(kSceneWidth);
constexpr int32_t kWheelNotch = 120;

struct CursorService {
  CursorHandle classCursor = nullptr;
  OwnedCursor built;
  int builtScale = 0;
  // The scene pixels of the warps whose motion has not come yet, oldest
  // first (the pads warp every frame, faster than X may answer).
  std::deque<Point> warpsUnanswered;
  bool warnedNoWarp = false;
};

CursorService& Service() { return Lasting<CursorService>(); }

std::optional<uint32_t> ButtonOffset(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kMouseOffsetButton0;
    case SDL_BUTTON_RIGHT: return kMouseOffsetButton1;
    case SDL_BUTTON_MIDDLE: return kMouseOffsetButton2;
    default: return std::nullopt;
  }
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) input::SetWindowFocus(false);
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) input::SetWindowFocus(true);
}

void HandleKey(const SDL_KeyboardEvent& event) {
  const uint8_t code = KeyCodeOf(event.keysym.scancode);
  if (code != 0) input::SetKey(code, event.type == SDL_KEYDOWN);
}

void HandleButton(const SDL_MouseButtonEvent& event) {
  const auto offset = ButtonOffset(event.button);
  if (offset) input::PostMouseEvent(*offset, event.state == SDL_PRESSED ? kPressedBit : 0);
}

// SDL hands motion over in the renderer's logical pixels, the scene's,
// rounded its own way: a pixel off is still the warp's.
bool LandsOn(const SDL_MouseMotionEvent& event, Point warp) {
  return std::abs(event.x - warp.x) <= 1 && std::abs(event.y - warp.y) <= 1;
}

// Where SDL has the pointer now, through our own letterbox mapping (the
// one SetCursorPos's warps take): the window pixel of its last motion.
Point PointerInScene() {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  return WindowToScene(Renderer(), x, y);
}

// A warp's motion comes from the X server frames later, as an ordinary
// motion: SDL marks it in no way (no `which`, no flag, its own timestamp),
// and the player may move between. So the warps not answered yet are kept,
// and a motion landing on one of them is its answer, not the player's: the
// pointer is already there for the common part.
bool AnswersAWarp(const SDL_MouseMotionEvent& event) {
  auto& warps = Service().warpsUnanswered;
  const auto answered = std::find_if(warps.begin(), warps.end(),
                                     [&](const Point& warp) { return LandsOn(event, warp); });
  if (answered == warps.end()) {
    warps.clear();
    return false;
  }
  warps.erase(warps.begin(), answered + 1);
  return true;
}

void HandleMotion(const SDL_MouseMotionEvent& event) {
  if (AnswersAWarp(event) || Renderer() == nullptr) return;
  input::ReportPointer(PointerInScene(), input::PointerReport::MovedByPlayer);
}

void HandleWheel(const SDL_MouseWheelEvent& event) {
  const int32_t notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  input::PostMouseEvent(kMouseOffsetWheel, static_cast<uint32_t>(notches * kWheelNotch));
}

// The picture enlarged `scale` times, nearest neighbour; null on failure.
OwnedSdlSurface ScaledPicture(const CursorObject& cursor, int scale) {
  OwnedSdlSurface surface(SDL_CreateRGBSurfaceWithFormat(
      0, cursor.width * scale, cursor.height * scale, 32, SDL_PIXELFORMAT_ARGB8888));
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) row[x] = cursor.At(x / scale, y / scale);
  }
  return surface;
}

// The hot spot stays on the middle of its enlarged pixel.
OwnedCursor BuildCursor(const CursorObject& cursor, int scale) {
  const OwnedSdlSurface picture = ScaledPicture(cursor, scale);
  if (picture == nullptr) return nullptr;
  return OwnedCursor(SDL_CreateColorCursor(picture.get(), cursor.hotSpotX * scale + scale / 2,
                                           cursor.hotSpotY * scale + scale / 2));
}

// The new cursor is shown before the old one is released.
void ShowCursor(OwnedCursor cursor) {
  SDL_SetCursor(cursor != nullptr ? cursor.get() : SDL_GetDefaultCursor());
  Service().built = std::move(cursor);
}

void RebuildClassCursor(bool always) {
  CursorService& service = Service();
  if (service.classCursor == nullptr || Renderer() == nullptr) {
    ShowCursor(nullptr);
    service.builtScale = 0;
    return;
  }
  const int scale = CursorScale(Renderer(), *service.classCursor);
  if (!always && scale == service.builtScale && service.built != nullptr) return;
  OwnedCursor built = BuildCursor(*service.classCursor, scale);
  if (built == nullptr) SdlError(GameTexts().makingClassCursor);
  ShowCursor(std::move(built));
  service.builtScale = scale;
}

// SDL on native Wayland cannot place the pointer; the game plays on without.
bool CanWarp() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "wayland") != 0) return true;
  if (!Service().warnedNoWarp) {
    OutputDebugString(
        (std::string("Zozez: ") + GameTexts().pointerStaysUnderWayland + "\n").c_str());
    Service().warnedNoWarp = true;
  }
  return false;
}

// SDL's own grab of a held button is let go while a message box is open, so
// the release goes to the box and SDL, still counting the button as held,
// would swallow its next press. The window system's own grab of a held
// button keeps the release for the game's window.
void LeaveTheButtonGrabToTheWindowSystem() { SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0"); }

// Only the last few warps are awaited: a motion lost on the way must not
// keep the list growing.
constexpr size_t kWarpsAwaited = 8;
void RememberWarp(Point scene) {
  auto& warps = Service().warpsUnanswered;
  warps.push_back(scene);
  if (warps.size() > kWarpsAwaited) warps.pop_front();
}

}  // namespace

Point WindowToScene(SDL_Renderer* renderer, int windowX, int windowY) {
  float left = 0, top = 0, right = 0, bottom = 0;
  SDL_RenderWindowToLogical(renderer, windowX, windowY, &left, &top);
  SDL_RenderWindowToLogical(renderer, windowX + 1, windowY + 1, &right, &bottom);
  return Point{static_cast<int32_t>(std::floor((left + right) / 2)),
               static_cast<int32_t>(std::floor((top + bottom) / 2))};
}

Point SceneToWindow(SDL_Renderer* renderer, int32_t sceneX, int32_t sceneY) {
  constexpr float kMiddle = 0.5f;
  int x = 0, y = 0;
  SDL_RenderLogicalToWindow(renderer, static_cast<float>(sceneX) + kMiddle,
                            static_cast<float>(sceneY) + kMiddle, &x, &y);
  return Point{x, y};
}

int CursorScale(SDL_Renderer* renderer, const CursorObject& cursor) {
  int left = 0, right = 0, y = 0;
  SDL_RenderLogicalToWindow(renderer, 0, 0, &left, &y);
  SDL_RenderLogicalToWindow(renderer, kSceneWidthF, 0, &right, &y);
  const int rounded = static_cast<int>(std::lround((right - left) / kSceneWidthF));
  const int side = std::max({cursor.width, cursor.height, 1});
  const int cap = std::max(1, kMaxScaledCursorSide / side);
  return std::clamp(rounded, 1, cap);
}

uint8_t KeyCodeOf(SDL_Scancode scancode) {
  return KeyCodeOfUsage(static_cast<uint16_t>(scancode));
}

void HandleInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleButton(event.button); break;
    case SDL_MOUSEWHEEL: HandleWheel(event.wheel); break;
    case SDL_MOUSEMOTION: HandleMotion(event.motion); break;
    default:
      if (IsControllerEvent(event)) HandleControllerEvent(event);
      break;
  }
}

void ApplyClassCursor(CursorHandle cursor) {
  LeaveTheButtonGrabToTheWindowSystem();
  Service().classCursor = cursor;
  RebuildClassCursor(true);
}

void StartPointer() {
  input::ReportPointer(PointerInScene(), input::PointerReport::Placed);
}

void StopPointer() {
  Service().warpsUnanswered.clear();
  input::LosePointer();
}

// A new scale puts another scene pixel under the pointer that stayed.
void OnWindowSizeChanged() {
  RebuildClassCursor(false);
  if (Renderer() != nullptr) input::ReportPointer(PointerInScene(), input::PointerReport::Placed);
}

}  // namespace platform::sdl

namespace platform {

// The cursor is hidden during the warp: XWayland ignores a warp while the
// cursor shows.
std::optional<Point> backend::MovePointer(Point to) {
  SDL_Window* window = sdl::Window();
  if (window == nullptr || sdl::Renderer() == nullptr || !sdl::CanWarp()) return std::nullopt;
  const Point target = sdl::SceneToWindow(sdl::Renderer(), to.x, to.y);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_WarpMouseInWindow(window, target.x, target.y);
  SDL_ShowCursor(SDL_ENABLE);
  const Point landed = sdl::WindowToScene(sdl::Renderer(), target.x, target.y);
  sdl::RememberWarp(landed);
  return landed;
}

}  // namespace platform
