// On Windows the end requests come from the console, the window and the
// session (win32_session.cpp); they end the game with status 0 as SIGTERM,
// SIGINT and SIGHUP do elsewhere, also while a box is open. Closing the
// window (Alt+F4 among them) is a close request SDL reports as on Linux.
#include "platform/replay.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/windows/win32_session.h"

namespace platform::sdl {

void CatchEndSignals() {
  // SDL's own handlers would only queue a quit event, which a box never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  win32::CatchSessionEnd(replay::Abandon);
}

bool EndRequested() { return win32::EndRequested(); }

BlockingWait::BlockingWait() { win32::BeginBlockingWait(); }
BlockingWait::~BlockingWait() { win32::EndBlockingWait(); }

}  // namespace platform::sdl
