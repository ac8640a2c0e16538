/*
 * Sends an error text to the debug output, then to a message box, and always answers false.
 */
#include "platform/diagnostics.h"

#include "platform/language.h"

namespace platform {

bool ShowError(const char* text) {
  OutputDebugString(text);
  OutputDebugString("\n");
  MessageBox(nullptr, text, GameTexts().errorCaption, kMessageBoxOk);
  return false;
}

}  // namespace platform
