// Kept apart from the other SDL files: the X11 headers define names such as
// Window that clash with ours.
#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace platform::sdl {
namespace {

struct WatchedWindow {
  Display* display = nullptr;
  Window id = None;
  // Once true, stays true: the game's own clean-up still sends requests on
  // the destroyed window, and their errors must be ignored as well.
  bool destroyed = false;
  XErrorHandler previousHandler = nullptr;
};

WatchedWindow watched;

// Only async-signal-safe calls: the X library is in an unknown state here.
int OnDisplayLost(Display*) {
  static const char kMessage[] = "Zozez: the connection to the display was lost\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

int OnXError(Display* display, XErrorEvent* error) {
  if (watched.id != None && error->resourceid == watched.id) watched.destroyed = true;
  if (watched.destroyed) return 0;
  return watched.previousHandler(display, error);
}

}  // namespace

void EndOnLostDisplay() { XSetIOErrorHandler(OnDisplayLost); }

void IgnoreErrorsOfDestroyedWindow() {
  if (watched.previousHandler == nullptr) watched.previousHandler = XSetErrorHandler(OnXError);
}

void WatchForDestruction(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched.display = info.info.x11.display;
  watched.id = info.info.x11.window;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool WindowDestroyed(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& xevent = event.syswm.msg->msg.x11.event;
  if (xevent.type != DestroyNotify || xevent.xdestroywindow.window != watched.id) return false;
  watched.destroyed = true;
  return true;
}

void BeforeDestroying() {
  if (!watched.destroyed || watched.display == nullptr) return;
  XEvent unmapped = {};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = watched.display;
  unmapped.xunmap.event = watched.id;
  unmapped.xunmap.window = watched.id;
  XPutBackEvent(watched.display, &unmapped);
}

}  // namespace platform::sdl
