// The real window: desktop fullscreen (or a window) showing the 1024 x 768
// scene letterboxed, presented without vsync.
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/diagnostics.h"
#include "platform/internal/backend.h"
#include "platform/internal/lasting.h"
#include "platform/internal/native_pixels.h"
#include "platform/internal/sdl_handles.h"
#include "platform/internal/text_encoding.h"
#include "platform/language.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/surface.h"

namespace platform::sdl {
namespace {

struct Video {
  bool startWindowed = false;
  OwnedWindow window;
  OwnedRenderer renderer;
  WindowHandle handle = nullptr;
  SDL_Point windowedSize{};       // as the game opened the window
  bool waitFoundNothing = false;  // the last wait timed out with no event
};

Video& State() { return Lasting<Video>(); }

// Drivers that show nothing: SDL would fall back to them when no display
// answers, and the game would run for ever with no window.
bool IsVirtualDriver(const char* name) {
  for (const char* virtualDriver : {"offscreen", "dummy", "evdev"}) {
    if (std::strcmp(name, virtualDriver) == 0) return true;
  }
  return false;
}

// Without one of these the Wayland library finds no compositor and only
// prints a complaint of its own.
bool WaylandReachable() {
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return std::getenv("WAYLAND_SOCKET") != nullptr || (runtimeDir && runtimeDir[0] == '/') ||
         (display && display[0] == '/');
}

// The drivers for SDL to try in its own order, as SDL_VIDEODRIVER lists them.
std::string RealDisplayDrivers() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (IsVirtualDriver(name) || (std::strcmp(name, "wayland") == 0 && !WaylandReachable())) {
      continue;
    }
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  return drivers;
}

// Whatever SDL_VIDEODRIVER names is tried as SDL does; without it, only the
// drivers that show something.
bool ChooseVideoDrivers() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (named && *named) return true;
  const std::string drivers = RealDisplayDrivers();
  if (drivers.empty()) {
    SDL_SetError("no display driver is built in");
    return false;
  }
  // Over an empty SDL_VIDEODRIVER too, which SDL would take as "any driver".
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  return true;
}

// A software renderer draws into the window surface; sent through SDL's GL
// texture that surface costs one more copy, and without a window manager the
// texture keeps the window's first size, showing the scene shifted. The
// environment may still ask for the texture.
void SendSoftwareDrawingStraight() {
  const char* renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (renderer && SDL_strcasecmp(renderer, "software") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

// A size change beyond the maximum never reaches SDL's renderer, which would
// ask at once for a window surface of that size: its byte count overflows in
// SDL, and the allocation fails or, with some allocators, ends the game. The
// window is asked back within the maximum (KeepWithinMaximumSize), and that
// size change goes through.
int DropOversizeSizeChange(void*, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 1;
  const SDL_WindowEvent& change = event->window;
  if (change.event != SDL_WINDOWEVENT_SIZE_CHANGED && change.event != SDL_WINDOWEVENT_RESIZED) {
    return 1;
  }
  return !BeyondMaximumSize(change.data1, change.data2);
}

bool InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SendSoftwareDrawingStraight();
  if (!ChooseVideoDrivers()) return false;
  IgnoreErrorsOfDestroyedWindow();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  SDL_SetEventFilter(DropOversizeSizeChange, nullptr);
  StartControllers();
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) EndOnLostDisplay();
  return true;
}

// A maximum given while the window is fullscreen never reaches its size
// hints, so the window that leaves fullscreen is given it again.
void LimitWindowSize(SDL_Window* window) {
  SDL_SetWindowMaximumSize(window, kMaxWindowSide, kMaxWindowSide);
}

// A resizable window that began fullscreen has no windowed size the window
// manager knows: it may keep the fullscreen size, so the game asks for its
// own.
void LeaveFullscreen(SDL_Window* window) {
  SDL_SetWindowFullscreen(window, 0);
  LimitWindowSize(window);
  SDL_SetWindowSize(window, State().windowedSize.x, State().windowedSize.y);
}

void ToggleFullscreen() {
  SDL_Window* window = State().window.get();
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    LeaveFullscreen(window);
  } else {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  PlaceWindowWhereSdlDraws(window, State().windowedSize);
  OnWindowSizeChanged();
}

bool IsFullscreenToggle(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  const bool altEnter =
      (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
  return altEnter || key == SDLK_F11;
}

bool IsCloseRequest(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

bool IsResize(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

// Events after which the window may no longer show the last frame: the
// whole window, bars and all, is drawn again. Focus, pointer and moves leave
// the contents as they are.
bool LosesWindowContents(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) return true;
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: return true;
    default: return false;
  }
}

void Handle(const SDL_Event& event) {
  HandleInputEvent(event);
  if (IsCloseRequest(event) || WindowDestroyed(event)) {
    PostWindowMessage(State().handle, kMessageClose, 0, 0);
  } else if (IsFullscreenToggle(event)) {
    ToggleFullscreen();
  } else if (IsResize(event)) {
    OnWindowSizeChanged();
  }
  if (WindowReconfigured(event)) {
    KeepWithinMaximumSize(event, kMaxWindowSide);
    RedrawWholeWindowTwice();
  } else if (LosesWindowContents(event)) {
    RedrawWholeWindow();
  }
}

}  // namespace

void HandleQueuedEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}


void SetStartWindowed(bool windowed) { State().startWindowed = windowed; }

// Where the game looked for a display: the drivers SDL_VIDEODRIVER asks for,
// and the X display when X11 may be among them.
std::string WhereTheDisplayWasSought() {
  const char* drivers = std::getenv("SDL_VIDEODRIVER");
  const bool named = drivers && *drivers;
  std::string where = named ? std::string("SDL_VIDEODRIVER=") + drivers : std::string();
  if (named && SDL_strcasestr(drivers, "x11") == nullptr) return where;
  if (named) where += ", ";
  const char* display = std::getenv("DISPLAY");
  return where + (display && *display ? texts::Filled(GameTexts().displayDoesNotAnswer, {display})
                                      : std::string(GameTexts().displayNotSet));
}

bool StartVideo() {
  if (InitVideo()) return true;
  // The environment's values are shown escaped: a newline in one cannot forge a line.
  const std::string line =
      EscapeControlCharacters("Zozez: " +
                              texts::Filled(GameTexts().noUsableDisplay,
                                            {WhereTheDisplayWasSought(), SDL_GetError()})) +
      "\n";
  OutputDebugString(line.c_str());
  return false;
}

SDL_Window* Window() { return State().window.get(); }
SDL_Renderer* Renderer() { return State().renderer.get(); }
WindowHandle MainWindow() { return State().handle; }

Result SdlError(const char* context, const char* subject) {
  std::string line = std::string("Zozez: ") + context;
  if (subject) line += std::string(" (") + subject + ")";
  line += std::string(": ") + SDL_GetError() + "\n";
  OutputDebugString(line.c_str());
  return kFailed;
}

}  // namespace platform::sdl

namespace platform::backend {

Result OpenWindow(WindowHandle handle, const char* title, int width, int height,
                  CursorHandle classCursor) {
  auto& video = sdl::State();
  if (!sdl::InitVideo()) return sdl::SdlError(GameTexts().startingVideo);
  // Resizable from the start: leaving fullscreen, SDL gives a window made
  // without the flag size hints of minimum = maximum = its first size.
  const uint32_t mode = video.startWindowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  video.window.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height,
                                      mode | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (video.window == nullptr) return sdl::SdlError(GameTexts().creatingWindow);
  sdl::ShowWindowIcon(video.window.get());
  video.renderer.reset(SDL_CreateRenderer(video.window.get(), -1, 0));
  if (video.renderer == nullptr) {
    video.window.reset();
    return sdl::SdlError(GameTexts().creatingRenderer);
  }
  sdl::ShowBlackUntilDrawn(video.window.get());
  SDL_RenderSetLogicalSize(video.renderer.get(), kSceneWidth, kSceneHeight);
  sdl::LimitWindowSize(video.window.get());
  video.windowedSize = SDL_Point{width, height};
  sdl::PlaceWindowWhereSdlDraws(video.window.get(), video.windowedSize);
  sdl::WatchForDestruction(video.window.get());
  video.handle = handle;
  sdl::ApplyClassCursor(classCursor);
  sdl::StartPointer();
  return kOk;
}

void CloseWindow(WindowHandle handle) {
  auto& video = sdl::State();
  if (video.handle != handle) return;
  sdl::StopPointer();
  sdl::ForgetPresentation();
  // The renderer goes before its window.
  video.renderer.reset();
  if (video.window) {
    sdl::BeforeDestroying();
    video.window.reset();
  }
  const bool windowed = video.startWindowed;
  video = sdl::Video{};
  video.startWindowed = windowed;
}

// A wait that timed out has just asked the X connection and found nothing,
// and the next wait asks again before it sleeps: asking here as well would
// only cost another look, each wake.
void PumpEvents() {
  if (!std::exchange(sdl::State().waitFoundNothing, false)) sdl::HandleQueuedEvents();
  if (sdl::EndRequested()) PostWindowMessage(sdl::State().handle, kMessageClose, 0, 0);
}

// The events that ended the wait are handled at once: the frame that may be
// due now reads the pointer where they put it.
void Idle() {
  const sdl::WaitEnd end = sdl::WaitForEventOrFrame();
  sdl::State().waitFoundNothing = end == sdl::WaitEnd::NothingCame;
  if (end == sdl::WaitEnd::EventCame) sdl::HandleQueuedEvents();
}


Result OpenDisplay() { return SDL_WasInit(SDL_INIT_VIDEO) ? kOk : kFailed; }

Result SetCooperativeLevel(WindowHandle window, uint32_t) {
  return window == sdl::State().handle && sdl::State().window ? kOk : kFailed;
}

Result SetDisplayMode(uint32_t, uint32_t, uint32_t) {
  return sdl::State().renderer ? kOk : kFailed;
}

PixelLayout DisplayLayout() { return PixelLayout::Rgb565; }

void Present(Surface& frontBuffer, const std::vector<Rect>& changed) {
  sdl::PresentFrame(frontBuffer, changed);
  OnFrameShown(frontBuffer);
}

void CloseDisplay() {}

void Shutdown() {
  sdl::ShutdownAudio();
  SDL_Quit();
}

}  // namespace platform::backend
