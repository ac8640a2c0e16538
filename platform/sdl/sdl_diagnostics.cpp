// Message boxes, debug output and the tick count of the real backend.
#include <cstdio>
#include <string>

#include "platform/diagnostics.h"
#include "platform/replay.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/text_encoding.h"
#include "platform/ticks.h"

namespace platform {

int MessageBox(void* /*owner*/, const char* text, const char* caption, unsigned /*type*/) {
  const std::string utf8Text = Windows1252ToUtf8(text ? text : "");
  const std::string utf8Caption = Windows1252ToUtf8(caption ? caption : "");
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Caption.c_str(), utf8Text.c_str(),
                               nullptr) == 0) {
    return 1;
  }
  // No box could be shown (no display): the text must still reach someone.
  std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
  return 0;
}

void OutputDebugString(const char* text) {
  if (text == nullptr) return;
  std::fputs(Windows1252ToUtf8(text).c_str(), stderr);
  std::fflush(stderr);
}

uint32_t GetTickCount() {
  if (replay::FastClock()) return replay::FastTicks();
  return static_cast<uint32_t>(SDL_GetTicks64());
}

}  // namespace platform
