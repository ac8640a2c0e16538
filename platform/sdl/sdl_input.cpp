// The SDL input service: keys, mouse buttons and focus feed the input devices;
// the cursor is read, set and drawn in scene pixels through the letterbox.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/cursor.h"
#include "platform/diagnostics.h"
#include "platform/internal/backend.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/lasting.h"
#include "platform/internal/replay_hooks.h"
#include "platform/internal/sdl_handles.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_input_internal.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

constexpr float kSceneWidthF = static_cast<float>(kSceneWidth);
constexpr int32_t kWheelNotch = 120;

struct KeyPair {
  SDL_Scancode scancode;
  uint8_t code;
};

constexpr KeyPair kKeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
};

struct CursorService {
  CursorHandle classCursor = nullptr;
  OwnedCursor built;
  int builtScale = 0;
  // Where a warp put the pointer, until SDL reports the motion it causes.
  std::optional<Point> pendingWarp;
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
  if (built == nullptr) SdlError("making the class cursor");
  ShowCursor(std::move(built));
  service.builtScale = scale;
}

// SDL on native Wayland cannot place the pointer; the game plays on without.
bool CanWarp() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "wayland") != 0) return true;
  if (!Service().warnedNoWarp) {
    OutputDebugString("Zozez: the pointer cannot be moved under Wayland; it stays where it is\n");
    Service().warnedNoWarp = true;
  }
  return false;
}

// SDL's own grab of a held button is let go while a message box is open, so
// the release goes to the box and SDL, still counting the button as held,
// would swallow its next press. The window system's own grab of a held
// button keeps the release for the game's window.
void LeaveTheButtonGrabToTheWindowSystem() { SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0"); }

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
  for (const KeyPair& pair : kKeyTable) {
    if (pair.scancode == scancode) return pair.code;
  }
  return 0;
}

void HandleInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleButton(event.button); break;
    case SDL_MOUSEWHEEL: HandleWheel(event.wheel); break;
    case SDL_MOUSEMOTION: Service().pendingWarp.reset(); break;
    default: break;
  }
}

void ApplyClassCursor(CursorHandle cursor) {
  LeaveTheButtonGrabToTheWindowSystem();
  Service().classCursor = cursor;
  RebuildClassCursor(true);
}

void OnWindowSizeChanged() { RebuildClassCursor(false); }

}  // namespace platform::sdl

namespace platform {

bool GetCursorPos(Point& position) {
  SDL_Renderer* renderer = sdl::Renderer();
  if (renderer == nullptr) return false;
  if (sdl::Service().pendingWarp) {
    position = *sdl::Service().pendingWarp;
  } else {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    position = sdl::WindowToScene(renderer, x, y);
  }
  replay::PassCursor(position);
  return true;
}

// The cursor is hidden during the warp: XWayland ignores a warp while the
// cursor shows.
bool SetCursorPos(int32_t x, int32_t y) {
  SDL_Window* window = sdl::Window();
  if (window == nullptr || sdl::Renderer() == nullptr || !sdl::CanWarp()) return false;
  const Point target = sdl::SceneToWindow(sdl::Renderer(), x, y);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_WarpMouseInWindow(window, target.x, target.y);
  SDL_ShowCursor(SDL_ENABLE);
  sdl::Service().pendingWarp = sdl::WindowToScene(sdl::Renderer(), target.x, target.y);
  return true;
}

}  // namespace platform
