#pragma once
// The Win32 side of the end requests (sdl_signals.cpp), in a file of its own:
// windows.h defines names of the platform's headers (CreateWindow,
// MessageBox...) as macros, so no file includes both.
struct SDL_Window;

namespace platform::sdl::win32 {

// Writes stdout and stderr into the console the game was started from, if
// any; installs the console's and the window's end handlers. Where they end
// the process at once, they call beforeEndingAtOnce first.
void CatchSessionEnd(void (*beforeEndingAtOnce)());
// The game's window hears of the session's end (a logoff, a shutdown).
void WatchSessionEnd(SDL_Window* window);
bool EndRequested();
void BeginBlockingWait();
void EndBlockingWait();

}  // namespace platform::sdl::win32
