// How a flipped frame reaches the window. Only the rectangles of the scene
// that changed since the frame shown before are converted and sent.
//
// The path is chosen by what the renderer is. A software renderer draws into
// the window surface itself, so there the scene is converted and scaled by our
// own loop straight into that surface and the changed rectangles are sent with
// SDL_UpdateWindowSurfaceRects: SDL's texture stretch costs more than the whole
// rest of a frame. An accelerated renderer scales on the GPU, so there the
// scene goes to a streaming texture that the renderer copies to the window.
// The renderer stays in both cases: its logical size maps the pointer, and
// the scene is placed where that mapping expects it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/internal/lasting.h"
#include "platform/internal/native_pixels.h"
#include "platform/internal/pixel_channels.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/surface.h"

namespace platform::sdl {
namespace {

enum class Path { Undecided, WindowSurface, Texture };

// Where the scene lies on the window surface, and for each window column and
// row inside it the scene column and row it shows (nearest neighbour).
struct Placement {
  SDL_Rect area{};
  std::vector<int> sceneColumn;
  std::vector<int> sceneRow;
  // For each scene column (and one past the last), the first window column
  // showing it or a later one: a scene span maps to a window span.
  std::vector<int> firstColumn;
  std::vector<int> firstRow;
};

struct Presentation {
  Path path = Path::Undecided;
  bool wholeWindow = true;  // bars and all, after a window event
  bool wholeAgain = false;  // and once more after that
  SDL_Surface* windowSurface = nullptr;
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  Placement placement;
  std::vector<uint32_t> convertedRow;
  std::vector<SDL_Rect> sent;
  SDL_Texture* texture = nullptr;
};

Presentation& State() { return Lasting<Presentation>(); }

// Straight loops the compiler vectorises: faster than SDL's table-driven
// conversion.
void ConvertRow565(const uint16_t* in, uint32_t* out, int width) {
  for (int x = 0; x < width; ++x) {
    const uint32_t p = in[x];
    out[x] = (Red565(p) << 16) | (Green565(p) << 8) | Blue565(p);
  }
}

void ConvertRow555(const uint16_t* in, uint32_t* out, int width) {
  for (int x = 0; x < width; ++x) {
    const uint32_t p = in[x];
    out[x] = (Widen5((p >> 10) & 31) << 16) | (Widen5((p >> 5) & 31) << 8) | Widen5(p & 31);
  }
}

const uint16_t* SceneRow(const SDL_Surface* scene, int y) {
  return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(scene->pixels) +
                                           y * scene->pitch);
}

void ConvertSpan(const SDL_Surface* scene, int y, int left, int right, uint32_t* out) {
  const uint16_t* in = SceneRow(scene, y) + left;
  if (scene->format->format == SDL_PIXELFORMAT_RGB565) {
    ConvertRow565(in, out + left, right - left);
  } else {
    ConvertRow555(in, out + left, right - left);
  }
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Nearest-neighbour maps between a scene axis of `scene` pixels and a window
// span of `span` pixels: each window pixel shows the scene pixel under its
// middle.
void MapAxis(int scene, int span, std::vector<int>& toScene, std::vector<int>& firstShowing) {
  toScene.resize(size_t(span));
  for (int i = 0; i < span; ++i) toScene[i] = int((int64_t(2 * i + 1) * scene) / (2 * span));
  firstShowing.assign(size_t(scene) + 1, span);
  for (int i = span; i-- > 0;) firstShowing[toScene[i]] = i;
  for (int s = scene; s-- > 0;) firstShowing[s] = std::min(firstShowing[s], firstShowing[s + 1]);
}

// The scene's area on a window surface of width x height pixels: where the
// renderer's logical size puts it (and maps the pointer), the scene scaled
// to fit and centred, bars on two sides.
SDL_Rect SceneArea(int width, int height) {
  const double sceneAspect = double(kSceneWidth) / kSceneHeight;
  const double windowAspect = double(width) / height;
  if (std::abs(sceneAspect - windowAspect) < 0.0001) return SDL_Rect{0, 0, width, height};
  if (sceneAspect > windowAspect) {
    const int h = int(std::floor(kSceneHeight * (double(width) / kSceneWidth)));
    return SDL_Rect{0, (height - h) / 2, width, h};
  }
  const int w = int(std::floor(kSceneWidth * (double(height) / kSceneHeight)));
  return SDL_Rect{(width - w) / 2, 0, w, height};
}

void PlaceScene(SDL_Surface* surface) {
  Presentation& state = State();
  Placement& placement = state.placement;
  placement.area = SceneArea(surface->w, surface->h);
  MapAxis(kSceneWidth, placement.area.w, placement.sceneColumn, placement.firstColumn);
  MapAxis(kSceneHeight, placement.area.h, placement.sceneRow, placement.firstRow);
  state.convertedRow.assign(kSceneWidth, 0);
  state.windowSurface = surface;
  state.surfaceWidth = surface->w;
  state.surfaceHeight = surface->h;
}

bool TakesTheScene(const SDL_Surface* surface) {
  return surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
         surface->format->Bmask == 0xFF;
}

// The window surface, ready to take the scene: its placement is worked out
// anew when the surface is new or resized.
SDL_Surface* ReadyWindowSurface(SDL_Surface* surface) {
  Presentation& state = State();
  if (surface != state.windowSurface || surface->w != state.surfaceWidth ||
      surface->h != state.surfaceHeight) {
    PlaceScene(surface);
    state.wholeWindow = true;
  }
  return surface;
}

// Converts and scales one scene rectangle onto the window surface; returns
// the window rectangle written (empty when it shows no window pixel).
SDL_Rect DrawSceneRect(const SDL_Surface* scene, SDL_Surface* window, const Rect& rect) {
  Presentation& state = State();
  const Placement& p = state.placement;
  const int firstX = p.firstColumn[rect.left], endX = p.firstColumn[rect.right];
  const int firstY = p.firstRow[rect.top], endY = p.firstRow[rect.bottom];
  if (firstX >= endX || firstY >= endY) return SDL_Rect{};
  uint32_t* converted = state.convertedRow.data();
  const uint32_t* previous = nullptr;
  int convertedFrom = -1;
  for (int y = firstY; y < endY; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) +
                                            (p.area.y + y) * window->pitch) +
                p.area.x;
    const int sceneY = p.sceneRow[y];
    if (sceneY == convertedFrom) {
      std::memcpy(out + firstX, previous + firstX, size_t(endX - firstX) * sizeof(uint32_t));
      continue;
    }
    ConvertSpan(scene, sceneY, rect.left, rect.right, converted);
    for (int x = firstX; x < endX; ++x) out[x] = converted[p.sceneColumn[x]];
    previous = out;
    convertedFrom = sceneY;
  }
  return SDL_Rect{p.area.x + firstX, p.area.y + firstY, endX - firstX, endY - firstY};
}

// The black bars beside or above and below the scene; the scene itself is
// drawn over right after, so only the bars are filled.
void FillBars(SDL_Surface* window) {
  const SDL_Rect& a = State().placement.area;
  const SDL_Rect bars[] = {{0, 0, a.x, window->h},
                           {a.x + a.w, 0, window->w - (a.x + a.w), window->h},
                           {0, 0, window->w, a.y},
                           {0, a.y + a.h, window->w, window->h - (a.y + a.h)}};
  const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, black);
  }
}

// After a window event the whole window is drawn once, or twice when asked.
void WholeWindowDrawn() {
  Presentation& state = State();
  state.wholeWindow = std::exchange(state.wholeAgain, false);
}

int64_t Pixels(const std::vector<SDL_Rect>& rects) {
  int64_t pixels = 0;
  for (const SDL_Rect& r : rects) pixels += int64_t(r.w) * r.h;
  return pixels;
}

// Sends the converted rectangles on the frames' beat.
void Send(bool wholeWindow) {
  std::vector<SDL_Rect>& sent = State().sent;
  SendOnTheBeat(Pixels(sent), wholeWindow, [&sent] {
    SDL_UpdateWindowSurfaceRects(Window(), sent.data(), int(sent.size()));
  });
}

// True when anything was sent.
bool PresentOnWindowSurface(const SDL_Surface* scene, SDL_Surface* window,
                            const std::vector<Rect>& changed) {
  Presentation& state = State();
  state.sent.clear();
  const bool wholeWindow = state.wholeWindow;
  if (wholeWindow) {
    FillBars(window);
    DrawSceneRect(scene, window, Rect{0, 0, kSceneWidth, kSceneHeight});
    state.sent.push_back(SDL_Rect{0, 0, window->w, window->h});
    WholeWindowDrawn();
  } else {
    for (const Rect& rect : changed) {
      const SDL_Rect written = DrawSceneRect(scene, window, rect);
      if (written.w > 0) state.sent.push_back(written);
    }
  }
  if (state.sent.empty()) return false;
  Send(wholeWindow);
  return true;
}

bool EnsureTexture() {
  Presentation& state = State();
  if (state.texture == nullptr) {
    state.texture = SDL_CreateTexture(Renderer(), SDL_PIXELFORMAT_RGB888,
                                      SDL_TEXTUREACCESS_STREAMING, kSceneWidth, kSceneHeight);
    state.wholeWindow = true;
  }
  return state.texture != nullptr;
}

void ConvertIntoTexture(const SDL_Surface* scene, const Rect& rect) {
  const SDL_Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(State().texture, &area, &texels, &pitch) != 0) return;
  for (int y = rect.top; y < rect.bottom; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) + (y - rect.top) * pitch);
    ConvertSpan(scene, y, rect.left, rect.right, out - rect.left);
  }
  SDL_UnlockTexture(State().texture);
}

// The texture is in the window's own 32-bit format, so the renderer's scaling
// copy needs no conversion per scaled pixel.
bool PresentThroughTexture(const SDL_Surface* scene, const std::vector<Rect>& changed) {
  Presentation& state = State();
  if (!EnsureTexture()) return false;
  if (state.wholeWindow) {
    ConvertIntoTexture(scene, Rect{0, 0, kSceneWidth, kSceneHeight});
    WholeWindowDrawn();
  } else if (changed.empty()) {
    return false;
  } else {
    for (const Rect& rect : changed) ConvertIntoTexture(scene, rect);
  }
  SDL_SetRenderDrawColor(Renderer(), 0, 0, 0, 255);
  SDL_RenderClear(Renderer());
  SDL_RenderCopy(Renderer(), state.texture, nullptr, nullptr);
  SDL_RenderPresent(Renderer());
  return true;
}

Path ChoosePath() { return IsSoftwareRenderer(Renderer()) ? Path::WindowSurface : Path::Texture; }

// A frame not shown: what it changed is lost, so the next is drawn whole.
bool SkipFrame() {
  State().wholeWindow = true;
  return false;
}

// Larger than the window may be, until the resize back arrives: SDL's
// framebuffer sizes overflow there.
bool WindowTooLarge() {
  int width = 0, height = 0;
  SDL_GetWindowSize(Window(), &width, &height);
  return BeyondMaximumSize(width, height);
}

}  // namespace

bool PresentFrame(Surface& backBuffer, const std::vector<Rect>& changed) {
  Presentation& state = State();
  if (Renderer() == nullptr) return false;
  if (WindowTooLarge()) return SkipFrame();
  if (state.path == Path::Undecided) state.path = ChoosePath();
  const SDL_Surface* scene = NativeSurface(backBuffer);
  if (state.path == Path::WindowSurface) {
    SDL_Surface* window = SDL_GetWindowSurface(Window());
    // Without a surface the software renderer has nothing to draw on either.
    if (window == nullptr) return SkipFrame();
    if (TakesTheScene(window)) {
      return PresentOnWindowSurface(scene, ReadyWindowSurface(window), changed);
    }
    // A window surface in another format: the renderer's texture path.
    state.path = Path::Texture;
    state.wholeWindow = true;
  }
  return PresentThroughTexture(scene, changed);
}

void RedrawWholeWindow() { State().wholeWindow = true; }

void RedrawWholeWindowTwice() { State().wholeWindow = State().wholeAgain = true; }

void ForgetPresentation() {
  if (State().texture) SDL_DestroyTexture(State().texture);
  State() = Presentation{};
}

}  // namespace platform::sdl
