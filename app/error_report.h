#pragma once

// Reports a set-up failure: one line on the debug output and a message box
// captioned "Error". Returns false (0), so set-up code can return its result.
bool ShowError(const char* text);
