#pragma once
#include <SDL.h>

namespace platform::sdl {

// Under X11, losing the display connection ends the process at once with
// status 1. Without this, the X library calls exit(), and the exit handlers
// (SDL_Quit among them) wait on the dead connection for ever.
void EndOnLostDisplay();

// Another program may destroy the game's window (xdotool windowclose). From
// then on the X errors of requests on that window are expected and ignored,
// where the X library would end the process from its error handler (inside
// the exit handlers, if the error comes while SDL shuts down).
// IgnoreErrorsOfDestroyedWindow goes before SDL starts its video, so SDL's
// own handler passes errors on to ours and restores ours when it shuts down.
// WindowDestroyed tells the window's destruction among SDL's events, so the
// game can end as for a close request.
void IgnoreErrorsOfDestroyedWindow();
void WatchForDestruction(SDL_Window* window);
bool WindowDestroyed(const SDL_Event& event);
// SDL hides a window before it destroys it and waits until the X server
// reports it unmapped, which it never does for a window that is gone: after
// a destruction that report is made up here, so SDL_DestroyWindow returns.
void BeforeDestroying();

}  // namespace platform::sdl
