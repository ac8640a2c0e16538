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
// Whether the watched window is gone: nothing may name it any more.
bool WindowWasDestroyed();
// SDL hides a window before it destroys it and waits until the X server
// reports it unmapped, which it never does for a window that is gone: after
// a destruction that report is made up here, so SDL_DestroyWindow returns.
void BeforeDestroying();

// SDL's window has no background, so until the game draws into it (and where
// a box or a resize uncovers it) it shows whatever was on the screen before.
// From here the X server paints it black there, with or without a window
// manager and whichever renderer draws. Goes after the renderer is created:
// a GL renderer replaces SDL's first window.
void ShowBlackUntilDrawn(SDL_Window* window);

// SDL asks the window manager to make a window fullscreen or windowed again,
// and from then on draws for the size it asked for. Where no manager takes
// that request (a bare X server, a manager that knows no fullscreen state)
// the window keeps its old size and only part of each frame shows. There the
// window is put where SDL draws itself: over the display when fullscreen,
// centred on it at `windowed` size when not.
void PlaceWindowWhereSdlDraws(SDL_Window* window, SDL_Point windowed);
// The X server moved or resized the window. SDL reports a new size only when
// it differs from the one SDL assumed, so this tells the game to draw the
// whole window again.
bool WindowReconfigured(const SDL_Event& event);
// Only a window manager holds a window to its maximum size; without one any
// program may make it larger (xdotool windowsize). A reconfigured window
// larger than maxSide on a side is asked back within it.
void KeepWithinMaximumSize(const SDL_Event& event, int maxSide);

}  // namespace platform::sdl
