// Preloaded into the built game by the presentation and language tests:
// notes in the file named by ZOZEZ_RENDERER_PROBE which renderer SDL made and
// which of the two ways of showing a frame the game took, each the first time
// it happens, and the caption and text of every message box SDL is asked to
// show. Everything else passes straight through to SDL.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

void Note(const char* line) {
  const char* path = std::getenv("ZOZEZ_RENDERER_PROBE");
  if (path == nullptr) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line);
    std::fclose(file);
  }
}

void NoteOnce(bool& noted, const char* line) {
  if (noted) return;
  noted = true;
  Note(line);
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  static const auto create =
      Real<SDL_Renderer* (*)(SDL_Window*, int, Uint32)>("SDL_CreateRenderer");
  static const auto info = Real<int (*)(SDL_Renderer*, SDL_RendererInfo*)>("SDL_GetRendererInfo");
  SDL_Renderer* renderer = create(window, index, flags);
  SDL_RendererInfo made{};
  if (renderer != nullptr && info(renderer, &made) == 0) {
    char line[128];
    std::snprintf(line, sizeof line, "renderer %s %s", made.name,
                  (made.flags & SDL_RENDERER_SOFTWARE) ? "software" : "accelerated");
    Note(line);
  }
  return renderer;
}

int SDL_ShowSimpleMessageBox(Uint32 flags, const char* title, const char* message,
                             SDL_Window* window) {
  static const auto show = Real<int (*)(Uint32, const char*, const char*, SDL_Window*)>(
      "SDL_ShowSimpleMessageBox");
  char line[512];
  std::snprintf(line, sizeof line, "message box %s: %s", title, message);
  Note(line);
  return show(flags, title, message, window);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto present = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  static bool noted = false;
  NoteOnce(noted, "shown through the renderer");
  present(renderer);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static const auto update =
      Real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  static bool noted = false;
  NoteOnce(noted, "shown through the window surface");
  return update(window, rects, count);
}

}  // extern "C"
