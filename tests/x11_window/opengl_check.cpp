// Whether SDL can make its OpenGL renderer on this display: prints the
// renderer it made, or why none, and exits 0 only for an accelerated
// "opengl" one. The presentation tests skip the texture path without it.
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("opengl check", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_RendererInfo info{};
  int status = 1;
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) {
    std::printf("no renderer: %s\n", SDL_GetError());
  } else {
    const bool accelerated = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    std::printf("renderer %s %s\n", info.name, accelerated ? "accelerated" : "software");
    status = accelerated && std::strcmp(info.name, "opengl") == 0 ? 0 : 1;
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
