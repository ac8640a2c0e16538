// Message boxes as an overlay of the page, debug output to the console, and
// the tick count of the browser build (the page's clock, web_video.cpp).
#include <emscripten.h>

#include <string>

#include "platform/diagnostics.h"
#include "platform/internal/backend.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/text_encoding.h"
#include "platform/web/web_internal.h"

// Resolves when the player presses the overlay's OK button.
EM_ASYNC_JS(int, ZozezShowMessage, (const char* caption, const char* text), {
  await window.zozezPage.showMessage(UTF8ToString(caption), UTF8ToString(text));
  return 1;
});

EM_JS(void, ZozezDebugOutput, (const char* text),
      { window.zozezPage.debugOutput(UTF8ToString(text)); });

namespace platform {

int MessageBox(void* /*owner*/, const char* text, const char* caption, unsigned /*type*/) {
  const std::string utf8Text = Windows1252ToUtf8(text ? text : "");
  const std::string utf8Caption = Windows1252ToUtf8(caption ? caption : "");
  web::OnMessageBoxOpened();
  input::TakeInputAway();
  const int answer = ZozezShowMessage(utf8Caption.c_str(), utf8Text.c_str());
  web::OnMessageBoxClosed();
  return answer;
}

void OutputDebugString(const char* text) {
  if (text != nullptr) ZozezDebugOutput(Windows1252ToUtf8(text).c_str());
}

}  // namespace platform
