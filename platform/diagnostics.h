#pragma once
// Message boxes and the debug output; each backend shows them its own way.

namespace platform {

constexpr unsigned kMessageBoxOk = 0;

// Shows a modal box with one OK button and returns when it is closed (1, the
// OK answer). `owner` may be null. Texts are Windows-1252 bytes; a backend
// converts them for its display. Returns 0 if no box could be shown. The box
// has the input while it is open: the window's input devices are taken away
// and its keys and buttons let go (input_feed.h), as when it loses the focus.
int MessageBox(void* owner, const char* text, const char* caption, unsigned type);

// Writes the text as it stands (no newline added) to the debug output.
void OutputDebugString(const char* text);

// Reports a set-up failure: one line on the debug output and a message box
// captioned "Error" (in every language). Returns false (0), so set-up code can return its result.
bool ShowError(const char* text);

}  // namespace platform
