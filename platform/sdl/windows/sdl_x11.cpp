// The X11 fixes of sdl_x11.h have nothing to do on Windows: there is no
// display connection to lose, no X error handler that ends the process, no
// window manager between the game and its window (SDL's Windows driver sizes
// and places a fullscreen window itself), and no other program destroys the
// window without a close request first.
#include "platform/sdl/sdl_x11.h"

#include "platform/sdl/windows/win32_session.h"

namespace platform::sdl {

void EndOnLostDisplay() {}
void IgnoreErrorsOfDestroyedWindow() {}
// Where Windows tells of a logoff or shutdown instead.
void WatchForDestruction(SDL_Window* window) { win32::WatchSessionEnd(window); }
bool WindowDestroyed(const SDL_Event&) { return false; }
bool WindowWasDestroyed() { return false; }
void BeforeDestroying() {}
// Windows paints a new window with its class's background, and SDL draws
// the first frame before the window is shown.
void ShowBlackUntilDrawn(SDL_Window*) {}
void PlaceWindowWhereSdlDraws(SDL_Window*, SDL_Point) {}
bool WindowReconfigured(const SDL_Event&) { return false; }
void KeepWithinMaximumSize(const SDL_Event&, int) {}

}  // namespace platform::sdl
