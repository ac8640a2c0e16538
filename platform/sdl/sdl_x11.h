#pragma once

namespace platform::sdl {

// Under X11, losing the display connection ends the process at once with
// status 1. Without this, the X library calls exit(), and the exit handlers
// (SDL_Quit among them) wait on the dead connection for ever.
void EndOnLostDisplay();

}  // namespace platform::sdl
