// Kept apart from the other SDL files: the X11 headers define names such as
// Window that clash with ours.
#include "platform/sdl/sdl_x11.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace platform::sdl {
namespace {

// Only async-signal-safe calls: the X library is in an unknown state here.
int OnDisplayLost(Display*) {
  static const char kMessage[] = "Zozez: the connection to the display was lost\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

}  // namespace

void EndOnLostDisplay() { XSetIOErrorHandler(OnDisplayLost); }

}  // namespace platform::sdl
