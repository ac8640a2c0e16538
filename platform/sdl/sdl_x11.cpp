// Kept apart from the other SDL files: the X11 headers define names such as
// Window that clash with ours.
#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/language.h"
#include "platform/replay.h"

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
  // The text is one of the tables' constants: nothing is allocated.
  const char* lost = GameTexts().displayLost;
  for (const char* part : {"Zozez: ", lost, "\n"}) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, part, std::strlen(part));
  }
  replay::Abandon();
  _exit(1);
}

int OnXError(Display* display, XErrorEvent* error) {
  if (watched.id != None && error->resourceid == watched.id) watched.destroyed = true;
  if (watched.destroyed) return 0;
  return watched.previousHandler(display, error);
}

bool requestFailed = false;
int NoteFailedRequest(Display*, XErrorEvent*) {
  requestFailed = true;
  return 0;
}

// The values of a window's property of the given type, or none when the
// window or the property is missing (a manager that ended leaves a stale id).
template <typename Value>
std::vector<Value> PropertyValues(Display* display, Window window, const char* name, Atom type) {
  XSync(display, False);
  requestFailed = false;
  const XErrorHandler previous = XSetErrorHandler(NoteFailedRequest);
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024,
                                        False, type, &actualType, &format, &count, &left, &data);
  XSync(display, False);
  XSetErrorHandler(previous);
  std::vector<Value> values;
  if (status == Success && !requestFailed && data != nullptr && actualType == type &&
      format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) values.push_back(Value(items[i]));
  }
  if (data != nullptr) XFree(data);
  return values;
}

// A manager that follows the desktop conventions names a window of its own
// on the root, which names itself again, and lists the states it takes.
bool ManagerTakesFullscreen(Display* display) {
  const Window root = DefaultRootWindow(display);
  const auto check = PropertyValues<Window>(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty()) return false;
  const auto again =
      PropertyValues<Window>(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (again.empty() || again[0] != check[0]) return false;
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  for (Atom state : PropertyValues<Atom>(display, root, "_NET_SUPPORTED", XA_ATOM)) {
    if (state == fullscreen) return true;
  }
  return false;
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

bool WindowWasDestroyed() { return watched.destroyed; }

void ShowBlackUntilDrawn(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Window id = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, id, &attributes) == 0) return;
  XSetWindowBackground(display, id, BlackPixelOfScreen(attributes.screen));
  // The window is already shown: what it holds now is painted over as well.
  XClearWindow(display, id);
  XFlush(display);
}

void PlaceWindowWhereSdlDraws(SDL_Window* window, SDL_Point windowed) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  if (ManagerTakesFullscreen(display)) return;
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
  SDL_Rect area = bounds;
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0) {
    area = SDL_Rect{bounds.x + (bounds.w - windowed.x) / 2, bounds.y + (bounds.h - windowed.y) / 2,
                    windowed.x, windowed.y};
    SDL_SetWindowSize(window, windowed.x, windowed.y);
  }
  if (area.w <= 0 || area.h <= 0) return;
  XMoveResizeWindow(display, info.info.x11.window, area.x, area.y, unsigned(area.w),
                    unsigned(area.h));
  XRaiseWindow(display, info.info.x11.window);
  XFlush(display);
}

bool WindowReconfigured(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& xevent = event.syswm.msg->msg.x11.event;
  return xevent.type == ConfigureNotify && xevent.xconfigure.window == watched.id;
}

void KeepWithinMaximumSize(const SDL_Event& event, int maxSide) {
  const XConfigureEvent& configured = event.syswm.msg->msg.x11.event.xconfigure;
  if (watched.destroyed || (configured.width <= maxSide && configured.height <= maxSide)) return;
  XResizeWindow(watched.display, watched.id, unsigned(std::min(configured.width, maxSide)),
                unsigned(std::min(configured.height, maxSide)));
  XFlush(watched.display);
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
