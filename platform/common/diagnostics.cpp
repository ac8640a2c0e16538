#include "platform/diagnostics.h"

namespace platform {

bool ShowError(const char* text) {
  OutputDebugString(text);
  OutputDebugString("\n");
  MessageBox(nullptr, text, kErrorCaption, kMessageBoxOk);
  return false;
}

}  // namespace platform
