// The Windows counterparts of SIGTERM, SIGINT and SIGHUP: Ctrl+C and
// Ctrl+Break in the game's console, the console closed, the user logging off
// and the system shutting down. A GUI program hears of a logoff or shutdown
// through its window (WM_ENDSESSION); a console's events come on a thread of
// their own.
//
// The game is a GUI program, which Windows starts without a console: started
// from one, it writes --help, --version and its error lines into it.
#include "platform/sdl/windows/win32_session.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <atomic>
#include <cstdio>

namespace platform::sdl::win32 {
namespace {

constexpr UINT kEndedBySignal = 0;

std::atomic<bool> endRequested{false};
std::atomic<int> blockingWaits{0};
void (*beforeEndingAtOnce)() = nullptr;

void EndAtOnce() {
  beforeEndingAtOnce();
  TerminateProcess(GetCurrentProcess(), kEndedBySignal);
}

// A box or SDL2_mixer's load holds the main thread where no close request
// reaches it: then the game ends at once, which loses nothing, as it
// changes no display mode and keeps nothing on disk but a recording, whose
// unfinished file is removed.
void EndAtOnceWhenBlocked() {
  if (blockingWaits.load() > 0) EndAtOnce();
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  endRequested.store(true);
  EndAtOnceWhenBlocked();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // The console is closing or the session ending: Windows ends the process
  // when this handler returns, so it waits for the game's own end.
  for (;;) {
    Sleep(10);
    EndAtOnceWhenBlocked();
  }
}

WNDPROC sdlProcedure = nullptr;

// WM_QUERYENDSESSION only asks whether the session may end: the game agrees
// and plays on, as another program may still refuse. Starting its own end
// here would race the WM_ENDSESSION that follows: a game that got there
// first would complete a recording the session end must not leave. Once
// WM_ENDSESSION (the end confirmed) returns, the session may end the process
// at any moment: the game ends here first, with the status of a requested
// end. Both messages are sent, not posted, so SDL's message hook never sees
// them: they are taken in front of SDL's window procedure.
LRESULT CALLBACK SessionProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) return TRUE;
  if (message == WM_ENDSESSION && wParam) EndAtOnce();
  return CallWindowProcW(sdlProcedure, window, message, wParam, lParam);
}

// Output already going somewhere (a file, a pipe) stays there.
void WriteToParentConsole() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (GetStdHandle(STD_OUTPUT_HANDLE) == nullptr) std::freopen("CONOUT$", "w", stdout);
  if (GetStdHandle(STD_ERROR_HANDLE) == nullptr) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

void CatchSessionEnd(void (*beforeEnd)()) {
  beforeEndingAtOnce = beforeEnd;
  WriteToParentConsole();
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void WatchSessionEnd(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return;
  const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      info.info.win.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SessionProcedure)));
  // Watched twice, the window would call itself for ever.
  if (previous != SessionProcedure) sdlProcedure = previous;
}

bool EndRequested() { return endRequested.load(); }
void BeginBlockingWait() { ++blockingWaits; }
void EndBlockingWait() { --blockingWaits; }

}  // namespace platform::sdl::win32
