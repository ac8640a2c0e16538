// The real window: desktop fullscreen (or a window) showing the 1024 x 768
// scene letterboxed, presented without vsync.
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/diagnostics.h"
#include "platform/lasting.h"
#include "platform/replay.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/surface.h"

namespace platform::sdl {
namespace {

constexpr int kSceneWidth = 1024;
constexpr int kSceneHeight = 768;

struct Video {
  bool startWindowed = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  WindowHandle handle = nullptr;
};

Video& State() { return Lasting<Video>(); }

bool InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) EndOnLostDisplay();
  return true;
}

void ToggleFullscreen() {
  SDL_Window* window = State().window;
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
  if (IsCloseRequest(event)) {
    PostWindowMessage(State().handle, kMessageClose, 0, 0);
  } else if (IsFullscreenToggle(event)) {
    ToggleFullscreen();
  } else if (IsResize(event)) {
    OnWindowSizeChanged();
  }
  if (LosesWindowContents(event)) RedrawWholeWindow();
}

}  // namespace

void SetStartWindowed(bool windowed) { State().startWindowed = windowed; }
SDL_Window* Window() { return State().window; }
SDL_Renderer* Renderer() { return State().renderer; }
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

bool Refuses(const char*, const char*) { return false; }

Result OpenWindow(WindowHandle handle, const char* title, int width, int height,
                  CursorHandle classCursor) {
  auto& video = sdl::State();
  if (!sdl::InitVideo()) return sdl::SdlError("starting the video system");
  const uint32_t mode = video.startWindowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
  video.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, mode | SDL_WINDOW_ALLOW_HIGHDPI);
  if (video.window == nullptr) return sdl::SdlError("creating the window");
  video.renderer = SDL_CreateRenderer(video.window, -1, 0);
  if (video.renderer == nullptr) {
    SDL_DestroyWindow(video.window);
    video.window = nullptr;
    return sdl::SdlError("creating the renderer");
  }
  SDL_RenderSetLogicalSize(video.renderer, sdl::kSceneWidth, sdl::kSceneHeight);
  video.handle = handle;
  sdl::ApplyClassCursor(classCursor);
  return kOk;
}

void CloseWindow(WindowHandle handle) {
  auto& video = sdl::State();
  if (video.handle != handle) return;
  sdl::ForgetPresentation();
  if (video.renderer) SDL_DestroyRenderer(video.renderer);
  if (video.window) SDL_DestroyWindow(video.window);
  const bool windowed = video.startWindowed;
  video = sdl::Video{};
  video.startWindowed = windowed;
}

void PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) sdl::Handle(event);
}

// A replay on the fast clock never waits: the wait is the clock's tick.
void Idle() {
  if (platform::replay::FastClock()) {
    platform::replay::AdvanceFastClock();
    return;
  }
  sdl::WaitForEventOrFrame();
}

Result OpenDisplay() { return SDL_WasInit(SDL_INIT_VIDEO) ? kOk : kFailed; }

Result SetCooperativeLevel(WindowHandle window, uint32_t) {
  return window == sdl::State().handle && sdl::State().window ? kOk : kFailed;
}

Result SetDisplayMode(uint32_t, uint32_t, uint32_t) {
  return sdl::State().renderer ? kOk : kFailed;
}

PixelLayout DisplayLayout() { return PixelLayout::Rgb565; }

void Present(Surface& frontBuffer) {
  sdl::NoteFrameShown();
  sdl::PresentFrame(frontBuffer);
  sdl::NoteFramePresented();
}

void CloseDisplay() {}

void Shutdown() {
  sdl::ReportFrameStats();
  sdl::ShutdownAudio();
  SDL_Quit();
}

}  // namespace platform::backend
