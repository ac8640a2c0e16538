// Shows SDL's message box with the caption and UTF-8 text given, as the game
// would: a box to hold the game's own against, pixel for pixel.
// show_box CAPTION TEXT
#include <SDL.h>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, argv[1], argv[2], nullptr) == 0 ? 0 : 1;
}
