// Message boxes and debug output of the real backend.
#include <cstdio>
#include <string>

#include "platform/diagnostics.h"
#include "platform/internal/backend.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/text_encoding.h"
#include "platform/language.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_x11.h"

namespace platform {
namespace {

// The game's window owns every box, so a window manager keeps the box above
// it, also after a click on the window beside the box. A box before the
// window, or after it was closed or destroyed, stands alone.
SDL_Window* BoxOwner() {
  SDL_Window* window = sdl::Window();
  if (window == nullptr || sdl::WindowWasDestroyed()) return nullptr;
  // A manager may hide the box of a hidden or minimised window with it.
  const uint32_t unseen = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED;
  return (SDL_GetWindowFlags(window) & unseen) == 0 ? window : nullptr;
}

bool ShowSdlBox(const std::string& utf8Caption, const std::string& utf8Text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Caption.c_str(), utf8Text.c_str(),
                                  BoxOwner()) == 0;
}

// Before the video is up, SDL 2.30 and later try only the drivers that
// SDL_VIDEODRIVER names: one that is not there (the very failure a
// start-up box may tell of) would leave the box unshown. So the box is
// tried once more with every driver, and the setting is given back.
bool ShowBoxWithAnyDriver(const std::string& utf8Caption, const std::string& utf8Text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) return false;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_OVERRIDE);
  const bool shown = ShowSdlBox(utf8Caption, utf8Text);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return shown;
}

// False when no box was shown, or an end signal closed it. SDL shows the box
// from a child process; the game's process waits for it (see BlockingWait).
bool ShowBox(const std::string& utf8Caption, const std::string& utf8Text) {
  const sdl::BlockingWait open;
  // The game is ending: nobody is left to press OK.
  if (sdl::EndRequested()) return false;
  return ShowSdlBox(utf8Caption, utf8Text) || ShowBoxWithAnyDriver(utf8Caption, utf8Text);
}

}  // namespace

bool sdl::ShowStartUpBox(const std::string& utf8Text) {
  return ShowBox(Windows1252ToUtf8(GameTexts().errorCaption), utf8Text);
}

int MessageBox(void* /*owner*/, const char* text, const char* caption, unsigned /*type*/) {
  const std::string utf8Text = Windows1252ToUtf8(text ? text : "");
  const std::string utf8Caption = Windows1252ToUtf8(caption ? caption : "");
  input::TakeInputAway();
  if (ShowBox(utf8Caption, utf8Text)) return 1;
  // No box could be shown (no display, or the game is ending): the text must
  // still reach someone.
  std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
  return 0;
}

void OutputDebugString(const char* text) {
  if (text == nullptr) return;
  std::fputs(Windows1252ToUtf8(text).c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
