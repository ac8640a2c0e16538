/*
 * Gives SDL objects unique_ptr aliases that share one deleter type, whose overload is chosen at
 * compile time by the pointer's type.
 */
#pragma once
// Owning handles for SDL objects: each is released
// once, by its handle, whichever way its owner ends.
#include <SDL.h>

#include <memory>

namespace platform {

// unique_ptr doesn't call its deleter on null, so an empty handle releases nothing.
struct SdlRelease {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  // This also frees the renderer's textures, so every OwnedTexture must go first: as members,
  // declare textures after their renderer.
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
  void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
};

using OwnedWindow = std::unique_ptr<SDL_Window, SdlRelease>;
using OwnedRenderer = std::unique_ptr<SDL_Renderer, SdlRelease>;
using OwnedTexture = std::unique_ptr<SDL_Texture, SdlRelease>;
using OwnedSdlSurface = std::unique_ptr<SDL_Surface, SdlRelease>;
using OwnedCursor = std::unique_ptr<SDL_Cursor, SdlRelease>;
using OwnedController = std::unique_ptr<SDL_GameController, SdlRelease>;

}  // namespace platform
