#pragma once
// The one way into the input devices of input.h: every source (the window's
// keys and mouse as the backend reports them, the pads, a replay) pushes its
// events here. Each source keeps its own keys and buttons, and a key or a
// button reads as down while any source holds it, so one source letting go
// never ends another's press. Only what changes the devices passes on: the
// recorder reads it as it passes, and the devices get it. While a replay
// plays, only the replay's events pass. The game never calls this.
#include <cstdint>

#include "platform/cursor.h"
#include "platform/input.h"

namespace platform::input {

enum class InputSource : uint8_t { Window, Pads, Replay };
inline constexpr int kInputSourceCount = 3;

// Losing the focus takes every acquired foreground device away and lets go
// of every key; a foreground device is acquired only while focused. The
// window counts as focused until told otherwise.
void SetWindowFocus(bool focused, InputSource source = InputSource::Window);
bool WindowFocused();
// What losing the focus does to the devices, keys, buttons and pads, with
// the focus kept: a modal message box has the input while it is open.
void TakeInputAway();

// A key by its code (input.h) going down or up.
void SetKey(uint8_t code, bool down, InputSource source = InputSource::Window);

// A mouse event (a button's or the wheel's offset and data), buffered by
// every acquired mouse; a button's held state is kept for the state read.
// A button's event passes only when it changes what the sources together
// hold; the wheel's always does.
void PostMouseEvent(uint32_t offset, uint32_t data, InputSource source = InputSource::Window);

// The pointer, in scene pixels (outside 0..1023 x 0..767 over the border).
// The backend reports where its events put it, and the common part keeps
// it: GetCursorPos reads it, and SetCursorPos and the pads ask the backend to
// move it (backend::MovePointer). A motion the player made takes over from
// a pushed stick; a pointer only placed (the window appeared or took a new
// scale, a finger came down) does not. Nothing the backend's own moves
// caused is reported.
enum class PointerReport : uint8_t { MovedByPlayer, Placed };
void ReportPointer(Point at, PointerReport report);
// The window went: the pointer cannot be read until it is reported again.
void LosePointer();
// Where the pointer is, as reported or moved (no recording sees this read);
// false while it is unknown.
bool PointerPosition(Point& position);

// How often Acquire was called on devices of this kind since the last reset.
int AcquireCalls(DeviceId id);

// Back to the starting state: focused, no key or button held, no pads, no
// calls counted. Devices that exist stay as they are.
void ResetFeed();

}  // namespace platform::input
