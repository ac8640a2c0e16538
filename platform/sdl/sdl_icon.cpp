// The window's icon, from the data folder.
#include <string>

#include "platform/bitmap.h"
#include "platform/diagnostics.h"
#include "platform/internal/native_pixels.h"
#include "platform/language.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

namespace {
constexpr const char* kIconFile = "GFX\\Icon.bmp";
}

void ShowWindowIcon(SDL_Window* window) {
  const OwnedBitmap icon = LoadBitmapFile(kIconFile, 0, 0);
  if (!icon) {
    OutputDebugString((std::string("Zozez: ") + GameTexts().windowKeepsNoIcon + "\n").c_str());
    return;
  }
  SDL_Surface* pixels = NativeSurface(*icon);
  // Magenta is transparent, as in every keyed picture of the game.
  SDL_SetColorKey(pixels, SDL_TRUE, SDL_MapRGB(pixels->format, 255, 0, 255));
  SDL_SetWindowIcon(window, pixels);
}

}  // namespace platform::sdl
